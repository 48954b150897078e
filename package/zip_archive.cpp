/*
 * Packs files held in memory into a zip that also stays in memory. zip_archive opens an archive
 * over a buffer source, adds one entry per file and closes the archive, which writes the zip into
 * the buffer; contents then reads it back. When opening, adding, closing or reading fails, the
 * result is empty and libzip's message is in the error string.
 */
#include "package/zip_archive.h"

#include <zip.h>

#include <memory>

namespace aufgaben {
namespace {

// 1 January 2000, 00:00 UTC: a time every zip reader shows alike.
constexpr time_t kEntryTime = 946684800;

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// The message belongs to the error object, so it is copied before zip_error_fini releases it.
std::string reason(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

// The bytes `source` holds once its archive is closed.
std::optional<std::string> contents(zip_source_t* source, std::string& error) {
  if (zip_source_open(source) < 0) {
    error = reason(zip_source_error(source));
    return std::nullopt;
  }
  std::string bytes;
  char block[1 << 16];
  zip_int64_t n = 0;
  while ((n = zip_source_read(source, block, sizeof block)) > 0) {
    bytes.append(block, static_cast<size_t>(n));
  }
  if (n < 0) error = zip_error_strerror(zip_source_error(source));
  zip_source_close(source);
  if (n < 0) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::string> zip_archive(std::span<const PackageFile> files,
                                       std::string& error) {
  zip_error_t zip_error;
  zip_error_init(&zip_error);
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, &zip_error));
  if (!buffer) {
    error = reason(&zip_error);
    return std::nullopt;
  }
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &zip_error);
  if (archive == nullptr) {
    error = reason(&zip_error);
    return std::nullopt;
  }
  // The archive would free the buffer on closing; its bytes are read after.
  zip_source_keep(buffer.get());
  for (const PackageFile& file : files) {
    // The last argument 0 leaves the bytes with the caller, and libzip reads them only in
    // zip_close, so they must stay alive and unchanged until then.
    zip_source_t* data =
        zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
    const zip_int64_t index =
        data == nullptr ? -1
                        : zip_file_add(archive, file.name.c_str(), data,
                                       ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    // zip_file_add takes over data only on success; after a failure it must be freed here.
    if (index < 0) {
      if (data != nullptr) zip_source_free(data);
      error = zip_strerror(archive);
      zip_discard(archive);
      return std::nullopt;
    }
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime,
                       0);
  }
  // A failed zip_close leaves the archive open, so it still has to be discarded, once its message
  // is copied.
  if (zip_close(archive) < 0) {
    error = zip_strerror(archive);
    zip_discard(archive);
    return std::nullopt;
  }
  return contents(buffer.get(), error);
}

}  // namespace aufgaben
