#pragma once
#include <string>

namespace ads {

// A float in the shortest form that reads back the same: whole numbers without decimals
// ("30", "2.5", "15.0001"), as the ads' labels and log lines show them.
std::string FloatText(float value);

}  // namespace ads
