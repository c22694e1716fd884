/*
 * Turns the summaries of a simulation into an aligned text table or a JSON document. Pairings and
 * summaries are parallel lists: entry p of one belongs to entry p of the other, so there must be a
 * summary for each pairing. Table makes every cell a string first and leaves the column widths to
 * PrintRows, adding totals per ship for a ship matrix. Json joins Settings and Rows, with
 * fractional figures rounded, and keeps the keys in the order they are written.
 */
#include "sim/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace sim {

namespace {

using Row = std::vector<std::string>;

// The arguments pass through C varargs, so they must match the format exactly and strings go in as
// char pointers. Text beyond 127 characters is cut off, a final newline included, which limits how
// long the table's headline may grow.
template <class... Args>
std::string Format(const char* format, Args... args) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// A drawn pair of weapons is shown by its draw word alone, since the weapons change from match to
// match.
std::string Describe(const SideSetup& side) {
    if (SideSetup::IsDraw(side.WeaponA)) return side.Ship + " [" + side.WeaponA + "]";
    return side.Ship + " [" + side.WeaponA + " + " + side.WeaponB + "]";
}

// The fixed widths leave room for 100.0, so percentages line up between rows: 3 wins in 4 matches
// start the cell with " 75.0%". No matches print as 0.0% instead of dividing by zero.
std::string Rate(int64_t wins, int64_t matches, const Interval& interval) {
    const double share = matches > 0 ? 100.0 * static_cast<double>(wins) / static_cast<double>(matches) : 0.0;
    return Format("%5.1f%% [%4.1f-%5.1f]", share, 100.0 * interval.Low, 100.0 * interval.High);
}

std::string Accuracy(int64_t hits, int64_t shots) {
    const double share = shots > 0 ? 100.0 * static_cast<double>(hits) / static_cast<double>(shots) : 0.0;
    // int64_t is not long long on every platform, so the casts make the arguments fit %lld. 12
    // hits from 48 shots give "12/48 (25.0%)".
    return Format("%lld/%lld (%.1f%%)", static_cast<long long>(hits), static_cast<long long>(shots), share);
}

// The cells must stay in the order of the headings in Report::Table, as nothing else ties a value
// to its column.
Row RowOf(const Pairing& pairing, const Summary& s) {
    return {Describe(pairing.Bottom),
            Describe(pairing.Top),
            std::to_string(s.Matches),
            Rate(s.BottomWins, s.Matches, s.BottomWinRate),
            Rate(s.TopWins, s.Matches, s.TopWinRate),
            std::to_string(s.Draws),
            Format("%.1f", s.MeanSeconds),
            Format("%.1f", s.SdSeconds),
            Format("%.1f", s.MeanReward),
            Accuracy(s.BottomHits, s.BottomShots),
            Accuracy(s.TopHits, s.TopShots)};
}

// Takes two passes, because a column's width is known only after its longest cell has been seen.
// The headings are an ordinary first row and count towards the widths, so the padding computed
// later cannot go below zero.
void PrintRows(const std::vector<Row>& rows, std::ostream& out) {
    std::vector<size_t> widths;
    for (const Row& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    for (const Row& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            // Names to the left, figures to the right.
            const std::string pad(widths[c] - row[c].size(), ' ');
            line += c == 0 ? "" : "  ";
            line += c < 2 ? row[c] + pad : pad + row[c];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
}

// Each ship's matches on either side of a ship matrix.
void PrintShipTotals(const std::vector<Pairing>& pairings, const std::vector<Summary>& summaries,
                     std::ostream& out) {
    // Wide counts: in a ship matrix each ship plays 2 × ships × --matches.
    struct Totals {
        // Position of first appearance, counted from 1; the map itself sorts by name.
        int Order = 0;
        int64_t Matches = 0;
        int64_t Wins = 0;
        double Seconds = 0.0;
    };
    std::map<std::string, Totals> ships;
    for (size_t p = 0; p < pairings.size(); ++p) {
        const Summary& s = summaries[p];
        // Each pairing is booked once for the bottom ship and once for the top one. In a mirror
        // pairing both land on the same entry: 100 matches with 45 bottom and 40 top wins add 200
        // matches and 85 wins.
        for (const auto& [name, wins] :
             {std::pair{pairings[p].Bottom.Ship, s.BottomWins}, std::pair{pairings[p].Top.Ship, s.TopWins}}) {
            auto [it, added] = ships.try_emplace(name);
            // The new entry is already in the map here, so the first ship gets 1, the second 2.
            if (added) it->second.Order = static_cast<int>(ships.size());
            it->second.Matches += s.Matches;
            it->second.Wins += wins;
            // Multiplying the mean by its matches restores the total time, so the final mean is
            // weighted: 100 matches of 30 s and 300 of 50 s give 45 s, not 40.
            it->second.Seconds += s.MeanSeconds * s.Matches;
        }
    }
    std::vector<std::pair<std::string, Totals>> ordered(ships.begin(), ships.end());
    // Brings the ships back from the map's alphabetical order to the order in which the pairings
    // first name them.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.second.Order < b.second.Order; });
    std::vector<Row> rows{{"ship", "matches", "win % [95% CI]", "mean time s"}};
    for (const auto& [name, t] : ordered)
        rows.push_back({name, std::to_string(t.Matches),
                        Rate(t.Wins, t.Matches, Interval::Wilson(t.Wins, t.Matches)),
                        Format("%.1f", t.Matches > 0 ? t.Seconds / static_cast<double>(t.Matches) : 0.0)});
    out << "\nper ship, both sides (mirror matches count twice):\n";
    PrintRows(rows, out);
}

// A negative Level1 means the bottom pilot follows the opponent level, the same rule a match
// applies to its setup.
double BottomLevel(const SimulateOptions& options) {
    return static_cast<double>(options.Level1 >= 0.0f ? options.Level1 : options.Level);
}

// Four decimals hide the noise of widening a float: 0.7f becomes 0.69999999 as a double and is
// written as 0.7.
double Rounded(double value) {
    return std::round(value * 10000.0) / 10000.0;
}

}  // namespace

nlohmann::ordered_json Report::SideJson(const SideSetup& side) {
    return {{"ship", side.Ship}, {"weaponA", side.WeaponA}, {"weaponB", side.WeaponB}};
}

void Report::Table(const SimulateOptions& options, const std::vector<Pairing>& pairings,
                   const std::vector<Summary>& summaries, std::ostream& out) {
    const std::string bottomPilot =
        options.BottomIdle() ? "bottom pilot idle" : Format("bottom pilot level %.2f", BottomLevel(options));
    out << Format("seed %u, %d matches per row, opponent level %.2f, %s, draw after %.0f s\n", options.Seed,
                  options.Matches, static_cast<double>(options.Level), bottomPilot.c_str(),
                  static_cast<double>(options.MaxSeconds));
    std::vector<Row> rows{{"bottom", "top", "matches", "bottom wins", "top wins", "draws", "time s", "sd",
                           "reward", "bottom hits/shots", "top hits/shots"}};
    for (size_t p = 0; p < pairings.size(); ++p) rows.push_back(RowOf(pairings[p], summaries[p]));
    PrintRows(rows, out);
    // Totals per ship are added only when the matrix is run with a draw word for the first ship; a
    // named ship there gets the main table alone.
    const bool shipMatrix = options.Matrix && SideSetup::IsDraw(options.Ship1);
    if (shipMatrix) PrintShipTotals(pairings, summaries, out);
}

// The bottom level is written even when the pilot is idle, so a reader has to look at bottomPilot
// first.
nlohmann::ordered_json Report::Settings(const SimulateOptions& options) {
    return {{"seed", options.Seed},
            {"matchesPerRow", options.Matches},
            {"level", Rounded(options.Level)},
            {"bottomPilot", options.Pilot1},
            {"bottomLevel", Rounded(BottomLevel(options))},
            {"maxSeconds", Rounded(options.MaxSeconds)}};
}

nlohmann::ordered_json Report::Rows(const std::vector<Pairing>& pairings,
                                    const std::vector<Summary>& summaries) {
    // Made an array explicitly, because a default json value is null and a run without pairings
    // should still give [].
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (size_t p = 0; p < pairings.size(); ++p) {
        const Summary& s = summaries[p];
        rows.push_back({{"bottom", SideJson(pairings[p].Bottom)},
                        {"top", SideJson(pairings[p].Top)},
                        {"matches", s.Matches},
                        {"bottomWins", s.BottomWins},
                        {"bottomWinLow", Rounded(s.BottomWinRate.Low)},
                        {"bottomWinHigh", Rounded(s.BottomWinRate.High)},
                        {"topWins", s.TopWins},
                        {"topWinLow", Rounded(s.TopWinRate.Low)},
                        {"topWinHigh", Rounded(s.TopWinRate.High)},
                        {"draws", s.Draws},
                        {"meanSeconds", Rounded(s.MeanSeconds)},
                        {"sdSeconds", Rounded(s.SdSeconds)},
                        {"meanReward", Rounded(s.MeanReward)},
                        {"bottomHits", s.BottomHits},
                        {"bottomShots", s.BottomShots},
                        {"topHits", s.TopHits},
                        {"topShots", s.TopShots}});
    }
    return rows;
}

void Report::Json(const SimulateOptions& options, const std::vector<Pairing>& pairings,
                  const std::vector<Summary>& summaries, std::ostream& out) {
    nlohmann::ordered_json report = Settings(options);
    report["rows"] = Rows(pairings, summaries);
    // dump indents by two spaces and throws if a string, such as a ship name, is not valid UTF-8.
    out << report.dump(2) << "\n";
}

}  // namespace sim
