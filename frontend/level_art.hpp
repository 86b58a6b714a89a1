#pragma once

#include <string>
#include <vector>

// The pictures the catalogue's level scenes and the templates they build on name
// ("Sprites/..."), each once, sorted: what the loading screen decodes ahead, so that a level
// loads without decoding and pictures no level shows take no memory. A level or template
// whose file cannot be read is left out with a log line.
std::vector<std::string> levelPictures();
