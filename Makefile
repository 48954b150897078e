# Two commands for a newcomer: `make run` builds and starts the program,
# `make test` builds and runs every test (normal and sanitized) and the static
# checks, failing on any failure. Each first installs the packages it needs
# (tools/install-deps). Build output goes to stderr and nothing before the
# program reads standard input, so that `printf 'n\n' | make run > out.txt`
# keeps only what the program prints.

BUILD    ?= build
RELEASE  := $(BUILD)/release
SANITIZE := $(BUILD)/sanitize
FUZZ     := $(BUILD)/fuzz
JOBS     ?= 2
RUN      := $(BUILD)/run
WEB      := $(BUILD)/web
PAGE     := $(abspath $(WEB))/aufgaben.html
# Debian's Emscripten finds its JavaScript modules only here when the
# machine's Node.js is not Debian's own.
EM_NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
DIST     := $(BUILD)/dist
PROGRAM  := $(RUN)/app/aufgabengenerator
# The sources that install-deps fetches for the page (the QR library).
SOURCES_DIR := $(abspath $(BUILD))/sources
DEPS     := AUFGABEN_SOURCES=$(SOURCES_DIR) tools/install-deps

SOURCES := $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || find app report search sample sheet practice cli testing bench fuzz -name '*.cpp' -o -name '*.h')
# clang-tidy reads the compile commands of the release build, which builds
# every source (the fuzz target into the corpus replay) but the page's
# exports, which only Emscripten compiles.
TIDY_SOURCES := $(filter-out web/exports.cpp,$(filter %.cpp,$(SOURCES)))

MAKEFLAGS += --no-print-directory
AUFGABEN := $(BUILD)/aufgaben
.PHONY: run build aufgaben deps test test-all test-release test-sanitize lint format bench bench-web fuzz install web clean

run: build
	@$(PROGRAM)

# The console program alone: a compiler and CMake, no other package.
build:
	@$(DEPS) program </dev/null
	@cmake -S . -B $(RUN) -DCMAKE_BUILD_TYPE=Release -DAUFGABEN_WERROR=ON \
	  -DAUFGABEN_CLI=OFF -DAUFGABEN_TESTS=OFF </dev/null >&2
	@cmake --build $(RUN) --target aufgabengenerator -j $(JOBS) </dev/null >&2

# aufgaben alone, without tests: its packages and CMake, in a folder of
# its own. The page goes in for SCORM packages if make web has built it.
aufgaben:
	@$(DEPS) program aufgaben </dev/null
	@cmake -S . -B $(AUFGABEN) -DCMAKE_BUILD_TYPE=Release -DAUFGABEN_WERROR=ON \
	  -DAUFGABEN_TESTS=OFF $(if $(wildcard $(PAGE)),-DAUFGABEN_PAGE=$(PAGE)) </dev/null >&2
	@cmake --build $(AUFGABEN) --target aufgaben -j $(JOBS) </dev/null >&2
	@echo "aufgaben: $(AUFGABEN)/cli/aufgaben" >&2

deps:
	@$(DEPS) all

# The page: the core compiled by Emscripten into one file, $(PAGE).
web:
	@$(DEPS) program web browser
	NODE_PATH=$(EM_NODE_PATH) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release \
	  -DAUFGABEN_WERROR=ON -DAUFGABEN_CLI=OFF -DAUFGABEN_TESTS=OFF \
	  -DAUFGABEN_QRCODEGEN_SOURCE=$(SOURCES_DIR)/qr-code-generator/cpp
	NODE_PATH=$(EM_NODE_PATH) cmake --build $(WEB) -j $(JOBS)
	@echo "Die Seite: $(PAGE)" >&2

# The packages first, so that a missing one stops before CMake runs.
test: deps
	@$(MAKE) test-all

test-all: test-release test-sanitize lint

# The release build also tests the page in Chromium.
test-release: web
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DAUFGABEN_WERROR=ON -DAUFGABEN_BENCHMARKS=ON \
	  -DAUFGABEN_PAGE=$(PAGE)
	cmake --build $(RELEASE) -j $(JOBS)
	cd $(RELEASE) && ctest -j $(JOBS) --output-on-failure --timeout 900

# The page goes into the sanitized aufgaben too, for its SCORM packages.
test-sanitize: web
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAUFGABEN_WERROR=ON -DAUFGABEN_SANITIZE=ON \
	  -DAUFGABEN_PAGE=$(PAGE)
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -j $(JOBS) --output-on-failure --timeout 1800

# ESLint (eslint.config.js, from node_modules) over the page's, the tests'
# and the benchmark's JavaScript; any error fails.
lint: test-release
	clang-format --dry-run --Werror $(SOURCES)
	printf '%s\n' $(TIDY_SOURCES) | xargs -P $(JOBS) -n 4 clang-tidy -p $(RELEASE) --quiet --warnings-as-errors='*'
	npx --no-install eslint --max-warnings 0 .

format:
	clang-format -i $(SOURCES)

bench: bench-web
	@$(DEPS) program aufgaben tests
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DAUFGABEN_WERROR=ON -DAUFGABEN_BENCHMARKS=ON
	cmake --build $(RELEASE) --target aufgaben_bench -j $(JOBS)
	$(RELEASE)/bench/aufgaben_bench --benchmark_report_aggregates_only=true

# The page in headless Chromium beside the native aufgaben: medians.
bench-web: web
	@$(DEPS) program aufgaben browser sheets
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DAUFGABEN_WERROR=ON -DAUFGABEN_BENCHMARKS=ON \
	  -DAUFGABEN_PAGE=$(PAGE)
	cmake --build $(RELEASE) --target aufgaben -j $(JOBS)
	node bench/page_bench.mjs $(PAGE) $(RELEASE)/cli/aufgaben

# Runs each fuzz target for FUZZ_SECONDS; new interesting inputs are merged
# into its kept corpus (fuzz/corpus/<target>), which make test replays.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := dialogue point practice arguments
FUZZ_DIR := $(abspath $(FUZZ))
fuzz:
	@$(DEPS) program aufgaben tests
	CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAUFGABEN_FUZZ=ON -DAUFGABEN_TESTS=OFF
	cmake --build $(FUZZ) --target $(addsuffix _fuzzer,$(FUZZ_TARGETS)) -j $(JOBS)
	# Absolute paths: the argument target works in a directory of its own.
	for target in $(FUZZ_TARGETS); do \
	  rm -rf $(FUZZ_DIR)/new-corpus && mkdir -p $(FUZZ_DIR)/new-corpus && \
	  $(FUZZ_DIR)/fuzz/$${target}_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/ $(FUZZ_DIR)/new-corpus $(CURDIR)/fuzz/corpus/$$target && \
	  $(FUZZ_DIR)/fuzz/$${target}_fuzzer -merge=1 $(CURDIR)/fuzz/corpus/$$target $(FUZZ_DIR)/new-corpus || exit 1; \
	done

install: web
	@$(DEPS) program aufgaben
	cmake -S . -B $(DIST) -DCMAKE_BUILD_TYPE=Release -DAUFGABEN_TESTS=OFF -DAUFGABEN_PAGE=$(PAGE)
	cmake --build $(DIST) -j $(JOBS)
	cmake --install $(DIST) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD)
