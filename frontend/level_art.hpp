#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pictures the level scenes of one catalogue section and the templates they build on name
// ("Sprites/..."), each once, sorted: what is decoded ahead where the player already waits (the
// loading screen for the section play continues in, the level grid for its section), so a
// level loads without decoding and the art of sections not played takes no memory. A level or
// template whose file cannot be read is left out with a log line; an unknown section has none.
std::vector<std::string> sectionPictures(std::int32_t sectionIndex);

// Decodes them.
void decodeSectionPictures(std::int32_t sectionIndex);
