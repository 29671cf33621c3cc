#pragma once
// Reading a whole file, for the engine's own sources only.
#include <string>

namespace engine {

enum class Read { Ok, Missing, Failed, NotRegular };

// Reads a regular file whole into `out` (left as it was unless Ok). A FIFO, device or folder is
// never read (a FIFO would block for ever); without `follow_links` neither is a symbolic link.
Read read_whole_file(const std::string& path, std::string& out, bool follow_links);
// The data folder's files are never read through a link; an asset root may hold links.
inline Read read_data_file(const std::string& path, std::string& out) { return read_whole_file(path, out, false); }
inline Read read_asset_file(const std::string& path, std::string& out) { return read_whole_file(path, out, true); }

}  // namespace engine
