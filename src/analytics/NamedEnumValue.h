#pragma once
#include <string>

namespace analytics {

// An enumeration value that carries its name, as the analytics service records it as text: the
// bridge passes placements and transaction types on without knowing their enumerations.
struct NamedEnumValue {
    int Value = 0;
    std::string Name;

    bool operator==(const NamedEnumValue&) const = default;
};

}  // namespace analytics
