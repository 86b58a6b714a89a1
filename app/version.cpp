/*
 * Answers with the build's SPLASH_VERSION, or "0.0.0" when undefined.
 */
#include "app/version.hpp"

#ifndef SPLASH_VERSION
#define SPLASH_VERSION "0.0.0"
#endif

const char* splashdownVersion() {
  return SPLASH_VERSION;
}
