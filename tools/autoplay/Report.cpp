/*
 * Turns level lists into LevelIds, and run results into text and back. Command-line text goes
 * through ParseLevels to give the levels to play; runs go out through FormatCsv and come back
 * through ParseCsv, so those two must agree on the order and number of columns. FormatTable and
 * Unfinished both group the runs by level with Rows, whose entries point into the caller's vector
 * and must not outlive it.
 */
#include "tools/autoplay/Report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/players/Levels.h"
#include "app/players/Profile.h"

namespace Autoplay {
namespace {

bool ParseNumber(const std::string& text, int& out) {
  // At most four digits, so atoi cannot overflow; signs and spaces fail the digit check below, and
  // out is left alone on failure.
  if (text.empty() || text.size() > 4) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  out = std::atoi(text.c_str());
  return true;
}

// Reads one number or range and appends its levels: "17-19" adds 17, 18 and 19, and "b0-7" does
// the same for bonus levels 0 to 7. A reversed range or one past the last level is refused whole,
// before anything is added.
bool ParseOne(const std::string& item, int levels, std::vector<LevelId>& out) {
  const bool bonus = !item.empty() && item[0] == 'b';
  const std::string body = bonus ? item.substr(1) : item;
  const size_t dash = body.find('-');
  int first = 0, last = 0;
  if (dash == std::string::npos) {
    if (!ParseNumber(body, first)) return false;
    last = first;
  } else if (!ParseNumber(body.substr(0, dash), first) ||
             !ParseNumber(body.substr(dash + 1), last)) {
    return false;
  }
  const int count = bonus ? Moss::kBonusLevels : levels;
  if (first > last || last >= count) return false;
  for (int n = first; n <= last; ++n) out.push_back({n, bonus});
  return true;
}

struct LevelRow {
  LevelId Level;
  std::vector<const RunResult*> Runs;
};

std::vector<LevelRow> Rows(const std::vector<RunResult>& runs) {
  std::vector<LevelRow> rows;
  for (const RunResult& r : runs) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const LevelRow& row) {
      return row.Level.Number == r.Level.Number && row.Level.Bonus == r.Level.Bonus;
    });
    if (it == rows.end()) {
      rows.push_back({r.Level, {}});
      // push_back may move the rows, so the iterator is taken again.
      it = rows.end() - 1;
    }
    it->Runs.push_back(&r);
  }
  return rows;
}

}  // namespace

bool ParseLevels(const std::string& text, int levels, std::vector<LevelId>& out,
                 std::string& error) {
  out.clear();
  // With 120 levels and 8 bonus levels "all" becomes "0-119,b0-b7", then "0-119,b0-7" once the
  // loop below has dropped the second b.
  std::string list = text == "all" ? "0-" + std::to_string(levels - 1) + ",b0-b" +
                                         std::to_string(Moss::kBonusLevels - 1)
                                   : text;
  // "b0-b7" reads as the range b0-7.
  for (size_t at; (at = list.find("-b")) != std::string::npos;) list.erase(at + 1, 1);
  std::stringstream items(list);
  for (std::string item; std::getline(items, item, ',');) {
    // An empty item between two commas is refused too, as ParseNumber rejects empty text. Levels
    // from earlier items stay in out.
    if (!ParseOne(item, levels, out)) {
      error = "no such level: " + item;
      return false;
    }
  }
  if (out.empty()) error = "no levels named";
  return !out.empty();
}

std::string AreaOf(const LevelId& level) {
  if (level.Bonus) return "Bonus";
  return Moss::AreaTable[Moss::GetLevelArea(level.Number)].Name;
}

std::string FormatCsv(const std::vector<RunResult>& runs) {
  std::string out =
      "level,area,seed,finished,outcome,seconds,lives_lost,stuck,untouched,bricks_left,updates,"
      "digest,"
      "heap_kb,last_record,last_alone_s\n";
  char line[256];
  for (const RunResult& r : runs) {
    // An unknown heap size is written as -1, since -1 / 1024 would come out as 0. Known sizes lose
    // the part below a kilobyte: 1536 bytes are written as 1 and read back as 1024.
    std::snprintf(line, sizeof line, "%s,%s,%u,%d,%s,%.2f,%d,%d,%d,%d,%d,%016llx,%lld,%d,%.2f\n",
                  r.Level.Name().c_str(), AreaOf(r.Level).c_str(), r.Seed, r.Finished ? 1 : 0,
                  r.Outcome.c_str(), r.Seconds(), r.LivesLost, r.Stuck, r.Untouched, r.BricksLeft,
                  r.Updates, static_cast<unsigned long long>(r.Digest),
                  static_cast<long long>(r.HeapBytes < 0 ? -1 : r.HeapBytes / 1024), r.LastRecord,
                  r.LastAlone / 100.0);
    out += line;
  }
  return out;
}

std::vector<RunResult> ParseCsv(const std::string& text) {
  std::vector<RunResult> runs;
  std::stringstream lines(text);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    // Skips rows that lack fields and keeps the indexing below in range. The area and seconds
    // columns are not read, as both follow from the level and the updates.
    if (f.size() != 15) continue;
    RunResult r;
    r.Level.Bonus = f[0][0] == 'b';
    r.Level.Number = std::atoi(f[0].c_str() + (r.Level.Bonus ? 1 : 0));
    r.Seed = static_cast<unsigned>(std::strtoul(f[2].c_str(), nullptr, 10));
    r.Finished = f[3] == "1";
    r.Outcome = f[4];
    r.LivesLost = std::atoi(f[6].c_str());
    r.Stuck = std::atoi(f[7].c_str());
    r.Untouched = std::atoi(f[8].c_str());
    r.BricksLeft = std::atoi(f[9].c_str());
    r.Updates = std::atoi(f[10].c_str());
    r.Digest = std::strtoull(f[11].c_str(), nullptr, 16);
    const long long heap = std::atoll(f[12].c_str());
    r.HeapBytes = heap < 0 ? -1 : heap * 1024;
    r.LastRecord = std::atoi(f[13].c_str());
    // Back from seconds to updates. The added 0.5 rounds: 0.29 * 100 falls just short of 29 in a
    // double, and the cast alone would give 28.
    r.LastAlone = static_cast<int>(std::atof(f[14].c_str()) * 100 + 0.5);
    runs.push_back(r);
  }
  return runs;
}

// Takes a copy because it sorts. An even count averages the middle two, so 10, 20, 40, 50 give 30;
// no values give 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string FormatTable(const std::vector<RunResult>& runs) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-6s %-14s %-9s %9s %9s %6s %6s %9s %12s  %s\n", "level",
                "area", "finished", "median s", "slowest s", "lives", "stuck", "untouched",
                "last alone s", "not finished");
  out += line;
  std::map<std::string, std::vector<double>> areaTimes;
  std::map<std::string, std::pair<int, int>> areaLevels;  // finished levels, levels
  std::vector<std::string> areaOrder;
  for (const LevelRow& row : Rows(runs)) {
    std::vector<double> times, alone;
    // Lives and stuck stretches add up over the seeds, but untouched is the smallest of the runs,
    // so it is 0 once one seed has hit every watched brick. The huge start value gives way at the
    // first run, and a row has at least one.
    int lives = 0, stuck = 0, untouched = 1 << 30;
    std::string misses;
    for (const RunResult* r : row.Runs) {
      lives += r->LivesLost;
      stuck += r->Stuck;
      untouched = std::min(untouched, r->Untouched);
      alone.push_back(r->LastAlone / 100.0);
      if (r->Finished) {
        times.push_back(r->Seconds());
      } else {
        misses += (misses.empty() ? "" : "; ") + std::string("seed ") + std::to_string(r->Seed) +
                  ": " + r->Outcome + ", " + std::to_string(r->BricksLeft) + " left";
      }
    }
    const std::string area = AreaOf(row.Level);
    if (areaLevels.find(area) == areaLevels.end()) areaOrder.push_back(area);
    areaLevels[area].second += 1;
    areaLevels[area].first += !times.empty();
    // Times are pooled by run, not by level: 10 and 20 from one level and 60 from another give an
    // area median of 20.
    areaTimes[area].insert(areaTimes[area].end(), times.begin(), times.end());
    const std::string finished =
        std::to_string(times.size()) + "/" + std::to_string(row.Runs.size());
    char median[16] = "-", slowest[16] = "-";
    if (!times.empty()) {
      std::snprintf(median, sizeof median, "%.1f", Median(times));
      std::snprintf(slowest, sizeof slowest, "%.1f", *std::max_element(times.begin(), times.end()));
    }
    std::snprintf(line, sizeof line, "%-6s %-14s %-9s %9s %9s %6d %6d %9d %12.1f  %s\n",
                  row.Level.Name().c_str(), area.c_str(), finished.c_str(), median, slowest, lives,
                  stuck, untouched, Median(alone), misses.c_str());
    out += line;
  }
  out += "\n";
  std::snprintf(line, sizeof line, "%-14s %-16s %18s\n", "area", "levels finished",
                "median s to finish");
  out += line;
  for (const std::string& area : areaOrder) {
    const auto [done, all] = areaLevels[area];
    const std::string count = std::to_string(done) + "/" + std::to_string(all);
    std::snprintf(line, sizeof line, "%-14s %-16s %18.1f\n", area.c_str(), count.c_str(),
                  Median(areaTimes[area]));
    out += line;
  }
  return out;
}

// A level is named only when none of its runs finished. One without a run in the list is not
// named, so the caller has to compare the number of runs as well.
std::vector<std::string> Unfinished(const std::vector<RunResult>& runs) {
  std::vector<std::string> names;
  for (const LevelRow& row : Rows(runs)) {
    const bool any = std::any_of(row.Runs.begin(), row.Runs.end(),
                                 [](const RunResult* r) { return r->Finished; });
    if (!any) names.push_back(row.Level.Name());
  }
  return names;
}

}  // namespace Autoplay
