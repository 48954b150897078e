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
DIST     := $(BUILD)/dist
PROGRAM  := $(RUN)/app/aufgabengenerator
DEPS     := tools/install-deps

SOURCES := $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || find app report search sample sheet practice cli testing bench fuzz -name '*.cpp' -o -name '*.h')
# clang-tidy reads the compile commands of the release build, which builds
# every source (the fuzz target into the corpus replay).
TIDY_SOURCES := $(filter %.cpp,$(SOURCES))

MAKEFLAGS += --no-print-directory
.PHONY: run build deps test test-all test-release test-sanitize lint format bench fuzz install clean

run: build
	@$(PROGRAM)

# The console program alone: a compiler and CMake, no other package.
build:
	@$(DEPS) program </dev/null
	@cmake -S . -B $(RUN) -DCMAKE_BUILD_TYPE=Release -DAUFGABEN_WERROR=ON \
	  -DAUFGABEN_CLI=OFF -DAUFGABEN_TESTS=OFF </dev/null >&2
	@cmake --build $(RUN) --target aufgabengenerator -j $(JOBS) </dev/null >&2

deps:
	@$(DEPS) all

# The packages first, so that a missing one stops before CMake runs.
test: deps
	@$(MAKE) test-all

test-all: test-release test-sanitize lint

test-release:
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DAUFGABEN_WERROR=ON -DAUFGABEN_BENCHMARKS=ON
	cmake --build $(RELEASE) -j $(JOBS)
	cd $(RELEASE) && ctest -j $(JOBS) --output-on-failure --timeout 900

test-sanitize:
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAUFGABEN_WERROR=ON -DAUFGABEN_SANITIZE=ON
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -j $(JOBS) --output-on-failure --timeout 1800

lint: test-release
	clang-format --dry-run --Werror $(SOURCES)
	printf '%s\n' $(TIDY_SOURCES) | xargs -P $(JOBS) -n 4 clang-tidy -p $(RELEASE) --quiet --warnings-as-errors='*'

format:
	clang-format -i $(SOURCES)

bench:
	@$(DEPS) program aufgaben tests
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DAUFGABEN_WERROR=ON -DAUFGABEN_BENCHMARKS=ON
	cmake --build $(RELEASE) --target aufgaben_bench -j $(JOBS)
	$(RELEASE)/bench/aufgaben_bench --benchmark_report_aggregates_only=true

# Runs the fuzzer for FUZZ_SECONDS; new interesting inputs are merged into the
# kept corpus, which make test replays.
FUZZ_SECONDS ?= 60
fuzz:
	@$(DEPS) program tests
	CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAUFGABEN_FUZZ=ON -DAUFGABEN_TESTS=OFF
	cmake --build $(FUZZ) --target dialogue_fuzzer -j $(JOBS)
	rm -rf $(FUZZ)/new-corpus && mkdir -p $(FUZZ)/new-corpus
	$(FUZZ)/fuzz/dialogue_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 -print_final_stats=1 $(FUZZ)/new-corpus fuzz/corpus
	$(FUZZ)/fuzz/dialogue_fuzzer -merge=1 fuzz/corpus $(FUZZ)/new-corpus

install:
	@$(DEPS) program aufgaben
	cmake -S . -B $(DIST) -DCMAKE_BUILD_TYPE=Release -DAUFGABEN_TESTS=OFF
	cmake --build $(DIST) -j $(JOBS)
	cmake --install $(DIST) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD)
