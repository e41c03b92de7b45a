#pragma once

#include <cstdint>
#include <string>

namespace classreport {

// "10 MB": a bound in words.
std::string megabytes(std::uint64_t bytes);

// The whole of a regular file, no more than `most` bytes (`tooLarge` set
// past that), or why not, in words. Never waits: a FIFO or a device is
// refused, and a file that would block on a read is opened not to.
std::string readFile(const std::string& path, std::uint64_t most, std::string& bytes,
                     bool& tooLarge);

}  // namespace classreport
