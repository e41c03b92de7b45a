#pragma once

#include <string>
#include <string_view>

namespace filewriting {

// Writes `bytes` as the whole of the file at `path`, or leaves what was
// there as it was. The bytes go into a new temporary file beside the target
// (created exclusively, never through a link), which is flushed to disk and
// then renamed over it, with the target's permissions kept.
//
// A target that is a symbolic link is written through: the file it names
// changes and the link stays. A target that exists and is not a regular
// file (a device, a FIFO, a folder, a socket) is refused.
//
// Returns why the file could not be written ("is a FIFO, not a file", "No
// space left on device"), or an empty string once it is written.
std::string writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace filewriting
