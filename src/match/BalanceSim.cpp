/*
 * Plays series of matches with the computer on both sides and turns the outcomes into win counts,
 * means and rates, for a printed table or a CSV file. Run takes the match list from Plan, lets
 * RunForked spread it over worker processes or plays it in its own, then has Tally add up the
 * results. Indexes travel to a worker through one pipe and outcomes return through another. A
 * match's index is its position in both the plan and the outcomes, so results may arrive in any
 * order. Fighters and maps are resolved against the configuration tables, which must be loaded
 * first.
 */
#include "match/BalanceSim.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "flow/ConfigDataManager.h"
#include "match/FighterSandbox.h"
#include "platform/log/Log.h"
#include "platform/storage/DataDirectory.h"

namespace {

auto& Log() {
    static auto& log = bx::log::Get("sim");
    return log;
}

constexpr uint32_t kStop = 0xFFFFFFFFu;  // sent to a worker instead of a match index: no more work

// Whole-buffer pipe reads and writes; false at end of file or on an error other than EINTR.
bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    // A pipe may take or deliver fewer bytes than asked, so the loop goes on from where the last
    // call stopped.
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the other end is closed. A message cut off halfway also returns false, with
        // data partly filled, so the buffer must not be used then.
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// The progress bar: redrawn in place on stderr, only when asked and stderr is a terminal.
class Progress {
public:
    // Requiring total above 0 also keeps Update from dividing by zero.
    Progress(bool wanted, size_t total) : on_(wanted && isatty(STDERR_FILENO) && total > 0), total_(total) {}
    void Update(size_t done) {
        if (!on_) return;
        constexpr int kWidth = 40;
        // Rounded down: 15 of 60 matches fill 10 of the 40 places, and the bar is full only at the
        // last match.
        const int filled = int(double(done) / double(total_) * kWidth);
        std::string bar(size_t(filled), '#');
        bar.resize(kWidth, '.');
        std::fprintf(stderr, "\r[%s] %zu/%zu matches", bar.c_str(), done, total_);
        // The carriage return keeps redrawing one line; the line break at the end lets later
        // output start below it.
        if (done == total_) std::fputc('\n', stderr);
        std::fflush(stderr);
    }

private:
    bool on_;
    size_t total_;
};

// A forked worker: plays each index it reads and writes back the outcome, until told to stop
// or its parent goes away.
[[noreturn]] void WorkerLoop(int in, int out, const std::vector<SimMatch>& plan,
                             const BalanceSimOptions& options, const std::filesystem::path& dataDir) {
    // This runs after the fork, so it changes the setting in the worker's process alone.
    bx::DataDirectory::Override(dataDir);
    uint32_t index = 0;
    // The worker got its copy of the plan with the fork, so an index is enough to name a match.
    // End of file, kStop and an index outside the plan all end the loop.
    while (ReadAll(in, &index, sizeof index) && index != kStop && index < plan.size()) {
        const SimOutcome outcome = BalanceSim::RunMatch(plan[index], options.difficulty, options.maxFrames);
        // The outcome crosses the pipe as raw bytes. That works only while SimOutcome is trivially
        // copyable and holds no pointers; both ends run the same program, so its size and layout
        // agree.
        if (!WriteAll(out, &outcome, sizeof outcome)) break;
    }
    // No exit handlers: the parent's shared state is the parent's to free.
    _exit(0);
}

// The parent's view of one worker. It writes indexes to toWorker and reads outcomes from
// fromWorker, and RunForked closes both and waits for pid before it returns true.
struct Worker {
    pid_t pid = -1;
    int toWorker = -1, fromWorker = -1;
    // kStop here marks a worker with no match: not started on one, finished, or dead.
    uint32_t busyWith = kStop;  // the match it is playing
};

// Plays the plan over forked workers; outcomes land at their index. False when no worker could
// be started (the caller plays the plan itself).
bool RunForked(const std::vector<SimMatch>& plan, const BalanceSimOptions& options, int jobs,
               const std::filesystem::path& dataRoot, std::vector<SimOutcome>& outcomes, Progress& progress) {
    std::vector<Worker> workers;
    // A worker that died must not take the run with it: its pipe's writes fail instead of
    // raising SIGPIPE.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    // Set before forking because children inherit an ignored signal: a worker whose parent is gone
    // gets a failed write and leaves its loop. The previous handling is put back on both ways out
    // of this function.
    sigaction(SIGPIPE, &ignore, &previous);
    // A fork copies unwritten stdio buffers, and a worker that flushed its copy would print the
    // parent's text a second time.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int j = 0; j < jobs; ++j) {
        int down[2], up[2];
        // Running out of descriptors or processes isn't fatal: the run goes on with the workers
        // started so far.
        if (pipe(down) != 0) break;
        if (pipe(up) != 0) {
            close(down[0]);
            close(down[1]);
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            Log().error("sim: worker {} could not be started (fork: errno {}); going on with {}", j, errno,
                        j);
            for (int fd : {down[0], down[1], up[0], up[1]}) close(fd);
            break;
        }
        if (pid == 0) {
            // The child keeps its own two ends only.
            for (const Worker& w : workers) {
                // These copies came with the fork. If this child kept the write end, an earlier
                // worker would not see end of file when the parent goes away.
                close(w.toWorker);
                close(w.fromWorker);
            }
            close(down[1]);
            close(up[0]);
            WorkerLoop(down[0], up[1], plan, options, dataRoot / ("worker-" + std::to_string(j)));
        }
        // The worker's ends are dropped before the next fork. An up[1] still open here or in a
        // later child would keep a worker's death from showing as end of file.
        close(down[0]);
        close(up[1]);
        workers.push_back({pid, down[1], up[0], kStop});
    }
    if (workers.empty()) {
        sigaction(SIGPIPE, &previous, nullptr);
        return false;
    }

    uint32_t next = 0;
    size_t done = 0;
    // Sends the next match, or kStop once the plan is used up. False means a match could not be
    // sent and was put back; a kStop that fails to arrive is ignored, as that worker has nothing
    // left to do. With 5 matches and 2 workers, 0 and 1 go out first, then 2, 3 and 4 to whichever
    // worker is free.
    const auto handOut = [&](Worker& w) {
        w.busyWith = next < plan.size() ? next++ : kStop;
        if (!WriteAll(w.toWorker, &w.busyWith, sizeof w.busyWith) && w.busyWith != kStop) {
            // A worker that cannot be told is gone; its match goes to another.
            --next;
            w.busyWith = kStop;
            return false;
        }
        return true;
    };
    // Counts the workers with a match in play. Every change of busyWith to kStop after this must
    // lower it once, or the loop below would wait forever or stop early.
    size_t live = 0;
    for (Worker& w : workers)
        if (handOut(w) && w.busyWith != kStop) ++live;
    std::vector<pollfd> fds;
    while (live > 0) {
        fds.clear();
        // poll skips negative descriptors, so idle workers keep their place and fds[i] still
        // belongs to workers[i].
        for (const Worker& w : workers) fds.push_back({w.busyWith != kStop ? w.fromWorker : -1, POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            Log().error("sim: waiting for the workers failed (poll: errno {})", errno);
            break;
        }
        for (size_t i = 0; i < workers.size(); ++i) {
            Worker& w = workers[i];
            // A worker that died shows as a hang-up rather than as input, so that has to lead to
            // the read too, where it comes out as end of file.
            if (w.busyWith == kStop || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            SimOutcome outcome;
            // An index other than the one handed out means the stream can't be relied on, so it is
            // handled like a death.
            if (!ReadAll(w.fromWorker, &outcome, sizeof outcome) || outcome.index != w.busyWith) {
                Log().error("sim: a worker died playing match {}; that match counts as failed", w.busyWith);
                // The match is not handed out again, so one that crashes its worker costs a single
                // worker and not one after another. The index is set anew because the fresh
                // outcome doesn't carry it.
                outcomes[w.busyWith] = SimOutcome{};
                outcomes[w.busyWith].index = w.busyWith;
                w.busyWith = kStop;
                --live;
                ++done;
                progress.Update(done);
                continue;
            }
            outcomes[outcome.index] = outcome;
            ++done;
            progress.Update(done);
            if (!handOut(w) || w.busyWith == kStop) --live;
        }
    }
    for (Worker& w : workers) {
        // Closing comes before waiting: a worker still blocked in a read gets end of file and
        // exits. Waiting reaps the process, and ensures that it no longer writes to its data
        // directory when Run removes it.
        close(w.toWorker);
        close(w.fromWorker);
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    sigaction(SIGPIPE, &previous, nullptr);
    // Matches never handed out (every worker died) are played here.
    if (next < plan.size()) bx::DataDirectory::Override(dataRoot / "parent");
    // next is the first match nobody received. If two workers die on matches 0 and 1 of 10, those
    // two count as failed and 2 to 9 are played here.
    for (; next < plan.size(); ++next) {
        outcomes[next] = BalanceSim::RunMatch(plan[next], options.difficulty, options.maxFrames);
        progress.Update(++done);
    }
    return true;
}

}  // namespace

// The share of a's wins against b over both seatings, from 0 to 1, or -1 when no match between
// them was completed. Draws count as played but not as won. If a wins 6 of 9 completed matches as
// player and 3 of 10 as opponent, the result is 9 / 19, about 0.47.
double BalanceSimReport::WinShare(int a, int b) const {
    int wins = 0, played = 0;
    for (const SimPairResult& p : pairs) {
        if (p.player == a && p.opponent == b) {
            wins += p.playerWins;
            played += p.matches - p.failed;
        } else if (p.player == b && p.opponent == a) {
            wins += p.opponentWins;
            played += p.matches - p.failed;
        }
    }
    return played > 0 ? double(wins) / double(played) : -1;
}

// The seed depends on the base and the index alone, so a match gets the same one whichever worker
// plays it and however many there are. Adding 1 to the index keeps base 0 with index 0 from
// yielding seed 0, since the mixing steps map zero to zero.
uint64_t BalanceSim::MatchSeed(uint64_t base, uint32_t index) {
    // splitmix64 of the pair: neighbouring indexes give unrelated seeds.
    uint64_t z = base + 0x9E3779B97F4A7C15ull * (uint64_t(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Pairs are ordered, so two different fighters meet with each of them on the player's side.
// Fighters 3, 5 and 7 give 6 pairs, and with 4 matches per pair a plan of 24. A lone fighter is
// matched against itself, as the loops skip equal ids.
std::vector<SimMatch> BalanceSim::Plan(const BalanceSimOptions& options) {
    std::vector<std::pair<int, int>> pairs;
    const auto& f = options.fighters;
    if (f.size() == 1) pairs.emplace_back(f[0], f[0]);
    for (int a : f)
        for (int b : f)
            if (a != b) pairs.emplace_back(a, b);
    std::vector<SimMatch> plan;
    const std::vector<int> maps = options.maps.empty() ? std::vector<int>{0} : options.maps;
    for (const auto& [a, b] : pairs) {
        for (int k = 0; k < options.matchesPerPair; ++k) {
            SimMatch m;
            m.index = uint32_t(plan.size());
            m.player = a;
            m.opponent = b;
            // Maps rotate within each pair: with maps 0 and 2, four matches use 0, 2, 0, 2. Each
            // pair starts again at the first map, so all pairs get the same mix.
            m.map = maps[size_t(k) % maps.size()];
            m.seed = MatchSeed(options.seed, m.index);
            plan.push_back(m);
        }
    }
    return plan;
}

BalanceSimReport BalanceSim::Run(const BalanceSimOptions& options) {
    BalanceSimReport report;
    report.fighters = options.fighters;
    report.difficulty = options.difficulty;
    const std::vector<SimMatch> plan = Plan(options);
    report.matches.resize(plan.size());
    // Set in advance so that an entry which never receives an outcome still carries its own index.
    for (size_t i = 0; i < plan.size(); ++i) report.matches[i].index = uint32_t(i);
    int jobs = options.jobs > 0 ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    // More workers than matches would sit idle. The lower limit of 1 covers an empty plan;
    // hardware_concurrency may also return 0 when it can't tell.
    jobs = std::max(1, std::min<int>(jobs, int(plan.size())));
    Progress progress(options.progress, plan.size());
    // The matches write what a match writes (the profile's bookkeeping) into a data directory of
    // their own per worker, never into the player's; it goes when the run ends.
    std::error_code ec;
    const std::filesystem::path dataRoot =
        std::filesystem::temp_directory_path(ec) / ("brawlix-sim-" + std::to_string(getpid()));
    const auto start = std::chrono::steady_clock::now();
    // A single job needs no fork. RunForked returns false before playing anything, so the branch
    // below can start from the first match.
    if (jobs > 1 && RunForked(plan, options, jobs, dataRoot, report.matches, progress)) {
        report.jobs = jobs;
    } else {
        report.jobs = 1;
        bx::DataDirectory::Override(dataRoot / "worker-0");
        for (size_t i = 0; i < plan.size(); ++i) {
            report.matches[i] = RunMatch(plan[i], options.difficulty, options.maxFrames);
            progress.Update(i + 1);
        }
    }
    bx::DataDirectory::Override({});
    // By now all workers have been waited for. With ec given, a failed removal doesn't throw and
    // the report is still returned.
    std::filesystem::remove_all(dataRoot, ec);
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (report.wallSeconds > 0)
        report.matchesPerSecondPerCore = double(plan.size()) / report.wallSeconds / double(report.jobs);
    Tally(plan, report);
    return report;
}

// Rebuilds all sums from the outcomes, so it clears them first and a repeated call doesn't count
// twice. plan and report.matches must be in the same order, as entries are paired by position.
void BalanceSim::Tally(const std::vector<SimMatch>& plan, BalanceSimReport& report) {
    report.pairs.clear();
    report.standings.clear();
    report.failed = 0;
    report.ultimates = report.transforms = report.superMoves = report.teleports = 0;
    report.minutesFought = 0;
    // The maps hold positions in report.pairs and report.standings, not pointers, because those
    // vectors may move as they grow. The two frame lists run parallel to them and hold totals
    // until the means are taken.
    std::map<std::pair<int, int>, size_t> pairAt;
    std::vector<double> pairFrames;
    std::map<int, size_t> standingAt;
    std::vector<double> fighterFrames;
    for (int f : report.fighters) {
        // A fighter listed twice keeps one row.
        if (standingAt.count(f)) continue;
        standingAt[f] = report.standings.size();
        report.standings.push_back({f});
        fighterFrames.push_back(0);
    }
    for (size_t i = 0; i < plan.size() && i < report.matches.size(); ++i) {
        const SimMatch& m = plan[i];
        const SimOutcome& o = report.matches[i];
        auto [it, added] = pairAt.try_emplace({m.player, m.opponent}, report.pairs.size());
        if (added) {
            report.pairs.push_back({m.player, m.opponent});
            pairFrames.push_back(0);
        }
        SimPairResult& p = report.pairs[it->second];
        ++p.matches;
        // A failed match stays in the pair's match count but adds nothing to frames, moves or
        // standings. Means and shares therefore divide by matches minus failed.
        if (o.winner == SimWinner::Failed) {
            ++p.failed;
            ++report.failed;
            continue;
        }
        pairFrames[it->second] += o.frames;
        report.ultimates += o.ultimates;
        report.transforms += o.transforms;
        report.superMoves += o.superMoves;
        report.teleports += o.teleports;
        // Frames count at 60 a second, so 7200 frames are 2 minutes.
        report.minutesFought += o.frames / (60.0 * 60.0);
        p.playerWins += o.winner == SimWinner::Player;
        p.opponentWins += o.winner == SimWinner::Opponent;
        p.draws += o.winner == SimWinner::Draw;
        // A mirror match counts once for its fighter.
        const bool mirror = m.player == m.opponent;
        // Each match adds a row entry for both fighters, except in a mirror match, which is seen
        // from the player's side: a win for the opponent's side is then a loss for that fighter.
        for (int side = 0; side < (mirror ? 1 : 2); ++side) {
            const int fighter = side == 0 ? m.player : m.opponent;
            auto at = standingAt.find(fighter);
            if (at == standingAt.end()) continue;
            SimFighterResult& s = report.standings[at->second];
            const SimWinner mine = side == 0 ? SimWinner::Player : SimWinner::Opponent;
            ++s.matches;
            if (o.winner == SimWinner::Draw) {
                ++s.draws;
            } else if (o.winner == mine) {
                ++s.wins;
            } else {
                ++s.losses;
            }
            fighterFrames[at->second] += o.frames;
        }
    }
    for (size_t i = 0; i < report.pairs.size(); ++i) {
        SimPairResult& p = report.pairs[i];
        const int played = p.matches - p.failed;
        p.meanFrames = played > 0 ? pairFrames[i] / played : 0;
    }
    for (size_t i = 0; i < report.standings.size(); ++i) {
        SimFighterResult& s = report.standings[i];
        // The fighter's match count has no failed matches in it, so it divides directly: 5400
        // frames over 2 matches give 45 seconds.
        s.meanSeconds = s.matches > 0 ? fighterFrames[i] / s.matches / 60.0 : 0;
    }
}

// Prefers the display name, then the record's name. With no table or an index outside it, the
// number itself is shown, such as "#12", so a report can be written in either case.
std::string BalanceSim::FighterName(int fighter) {
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (table && fighter >= 0 && size_t(fighter) < table->records.size()) {
        const ConfigFighterRecord& r = table->records[size_t(fighter)];
        return r.display_name.empty() ? r.name : r.display_name;
    }
    return "#" + std::to_string(fighter);
}

namespace {
// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote inside a quoted field is doubled: a,"b" becomes "a,""b""".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}
}  // namespace

bool BalanceSim::WriteCsv(const BalanceSimReport& report, const std::string& path) {
    // Binary mode keeps line ends as a plain \n on every platform, and an existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log().error("{}: --csv: the file could not be opened for writing", path);
        return false;
    }
    out << "player,opponent,matches,player_wins,opponent_wins,draws,failed,mean_frames\n";
    char frames[32];
    for (const SimPairResult& p : report.pairs) {
        std::snprintf(frames, sizeof frames, "%.1f", p.meanFrames);
        out << CsvField(FighterName(p.player)) << ',' << CsvField(FighterName(p.opponent)) << ',' << p.matches
            << ',' << p.playerWins << ',' << p.opponentWins << ',' << p.draws << ',' << p.failed << ','
            << frames << '\n';
    }
    // Writes are buffered, so a full disk may show only here; checking the stream before the flush
    // could report success too early.
    out.flush();
    if (!out) {
        Log().error("{}: --csv: writing the file failed", path);
        return false;
    }
    return true;
}

std::string BalanceSim::Table(const BalanceSimReport& report) {
    std::vector<SimFighterResult> rows = report.standings;
    // The sort works on a copy and is stable, so fighters with equal win rates stay in the order
    // of the standings.
    std::stable_sort(rows.begin(), rows.end(), [](const SimFighterResult& a, const SimFighterResult& b) {
        return a.winRate() > b.winRate();
    });
    // Starts at the length of the heading "Fighter", so columns line up even when all names are
    // shorter.
    size_t nameWidth = 7;
    for (const SimFighterResult& r : rows) nameWidth = std::max(nameWidth, FighterName(r.fighter).size());
    std::string text;
    char line[256];
    std::snprintf(line, sizeof line, "%-*s %8s %6s %6s %6s %7s %8s\n", int(nameWidth), "Fighter", "Matches",
                  "Wins", "Losses", "Draws", "Win %", "Mean s");
    text += line;
    for (const SimFighterResult& r : rows) {
        std::snprintf(line, sizeof line, "%-*s %8d %6d %6d %6d %6.1f%% %8.1f\n", int(nameWidth),
                      FighterName(r.fighter).c_str(), r.matches, r.wins, r.losses, r.draws,
                      100.0 * r.winRate(), r.meanSeconds);
        text += line;
    }
    int played = 0, playerWins = 0, opponentWins = 0, draws = 0;
    for (const SimPairResult& p : report.pairs) {
        played += p.matches - p.failed;
        playerWins += p.playerWins;
        opponentWins += p.opponentWins;
        draws += p.draws;
    }
    // Percent per match, or 0 when none was completed: 18 wins in 40 matches make 18 * 2.5 =
    // 45.0%. Draws are part of the 40, so the three shares add up to 100 apart from rounding.
    const double share = played > 0 ? 100.0 / played : 0;
    std::snprintf(line, sizeof line,
                  "Sides: player's side won %.1f%%, opponent's side %.1f%%, draws %.1f%%\n",
                  playerWins * share, opponentWins * share, draws * share);
    text += line;
    // Also 0 when nothing was fought. 90 ultimates in 30 minutes print as 3.00.
    const double perMinute = report.minutesFought > 0 ? 1.0 / report.minutesFought : 0;
    std::snprintf(line, sizeof line,
                  "The computer, both sides, per minute fought: %.2f ultimates, %.2f transformations, "
                  "%.2f super moves, %.2f teleports (%llu, %llu, %llu, %llu in %.1f min)\n",
                  double(report.ultimates) * perMinute, double(report.transforms) * perMinute,
                  double(report.superMoves) * perMinute, double(report.teleports) * perMinute,
                  static_cast<unsigned long long>(report.ultimates),
                  static_cast<unsigned long long>(report.transforms),
                  static_cast<unsigned long long>(report.superMoves),
                  static_cast<unsigned long long>(report.teleports), report.minutesFought);
    text += line;
    if (report.failed > 0) {
        std::snprintf(line, sizeof line, "Failed matches: %d (see the log)\n", report.failed);
        text += line;
    }
    std::snprintf(line, sizeof line,
                  "%zu matches in %.2f s on %d worker%s: %.2f matches per second per core\n",
                  report.matches.size(), report.wallSeconds, report.jobs, report.jobs == 1 ? "" : "s",
                  report.matchesPerSecondPerCore);
    text += line;
    return text;
}

// Turns "all" or a comma-separated list into table indexes, in the order given. On false, error
// holds the message and out may already contain the names before the bad one, so callers must not
// use it.
bool BalanceSim::ResolveFighters(const std::string& list, std::vector<int>& out, std::string& error) {
    out.clear();
    const ConfigFighter* table = ConfigDataManager::configFighter.get();
    if (!table || table->records.empty()) {
        error = "the fighter table DataTable/ConfigFighter is not loaded";
        return false;
    }
    if (list == "all" || list == "ALL") {
        // Unobtainable fighters are left out of "all"; for a fighter named in the list this
        // function makes no such check.
        for (size_t i = 0; i < table->records.size(); ++i)
            if (table->records[i].price_type != CurrencyType::COMMING_SOON) out.push_back(int(i));
        return true;
    }
    size_t start = 0;
    // The <= lets an empty list or a trailing comma reach the empty-name error. For "DARO," start
    // becomes 5, equal to the size, and the name is empty; for "DARO" it becomes 5 with size 4 and
    // the loop ends.
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        std::string name = list.substr(start, comma - start);
        const size_t first = name.find_first_not_of(' ');
        name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
        if (name.empty()) {
            error = "--fighters '" + list + "': an empty name in the list";
            return false;
        }
        const int index = FighterSandbox::FindFighter(*table, name);
        if (index < 0) {
            error = "--fighters: '" + name +
                    "' is not a fighter of DataTable/ConfigFighter (a key such as DARO, a display name, or 0 "
                    "to " +
                    std::to_string(table->records.size() - 1) + ")";
            return false;
        }
        // Indexes are compared, not texts, so a key and a display name of the same fighter count
        // as a repeat. Plan would otherwise create that fighter's pairs twice.
        if (std::find(out.begin(), out.end(), index) != out.end()) {
            error = "--fighters: '" + name + "' is in the list twice";
            return false;
        }
        out.push_back(index);
        start = comma + 1;
    }
    return true;
}

// Accepts "all" or one index, not a list. out stays empty on every failure.
bool BalanceSim::ResolveMaps(const std::string& list, std::vector<int>& out, std::string& error) {
    out.clear();
    const ConfigBattleMap* table = ConfigDataManager::configBattleMap.get();
    if (!table || table->records.empty()) {
        error = "the stage table DataTable/ConfigBattleMap is not loaded";
        return false;
    }
    const int count = int(table->records.size());
    if (list == "all" || list == "ALL") {
        for (int i = 0; i < count; ++i) out.push_back(i);
        return true;
    }
    int index = -1;
    try {
        size_t used = 0;
        index = std::stoi(list, &used);
        // stoi stops at the first character that isn't part of the number, so "3x" or "0,2" would
        // pass as 3 or 0 without this comparison. Text without a number, or one too large for int,
        // throws and ends up as -1 as well.
        if (used != list.size()) index = -1;
    } catch (const std::exception&) {
        index = -1;
    }
    if (index < 0 || index >= count) {
        error = "--map '" + list + "': a stage index 0 to " + std::to_string(count - 1) + ", or all";
        return false;
    }
    out.push_back(index);
    return true;
}
