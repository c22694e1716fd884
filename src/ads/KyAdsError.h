#pragma once
#include <stdexcept>
#include <string>

namespace ads {

// A configuration fault of the ads subsystem: aborts the operation that found it, nothing more.
class KyAdsError : public std::runtime_error {
public:
    explicit KyAdsError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ads
