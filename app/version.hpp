#pragma once

// The version the build and its package carry, "MAJOR.MINOR.PATCH".
const char* splashdownVersion();
