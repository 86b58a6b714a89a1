#pragma once

#include <iosfwd>

// --campaign: plays on from the stored record as a player would: from the home screen into
// the level the record continues at, each level by its hint, then the win dialog's Next,
// until the catalogue is done. Prints "playing <scene> number=N section=S level=L" as a level
// starts, the autoplay line as it ends, and "campaign done" at the end. The kill soak drives it.
int runCampaign(std::ostream& out);
