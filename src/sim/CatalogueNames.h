#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace sim {

// The shipped catalogue's display names in catalogue order, read once by the parent process.
struct CatalogueNames {
    struct Weapon {
        std::string Name;
        int Price = 0;
    };

    std::vector<std::string> Ships;
    std::vector<Weapon> Weapons;

    // Loads the catalogue's folders on a throwaway engine whose preference store is `prefsPath`
    // (deleted afterwards).
    static CatalogueNames Load(const std::filesystem::path& prefsPath);

    bool HasShip(const std::string& name) const;
    bool HasWeapon(const std::string& name) const;
    // The two most expensive weapons, the earlier one first when prices tie.
    std::vector<std::string> BestWeapons() const;
};

}  // namespace sim
