#pragma once
// The picture of a balancing run: the win-rate matrix, each row's fighter against each column's
// over both sides, coloured from red (never wins) through yellow to green (always wins), with the
// fighters' names, the percentages and each fighter's overall rate. Drawn by our renderer on an
// offscreen surface (1280x720, or twice that for a large roster) and written as a PNG.
#include <string>

struct BalanceSimReport;

// False (logged, naming the file) when the picture cannot be drawn or written.
bool WriteWinRateChart(const BalanceSimReport& report, const std::string& path);
