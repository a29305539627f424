// Plays `--monkey N` inside the host's frame loop (host/automation has the monkey) and checks
// the store when the run ends.
//
// When the game ends by itself before the N events are played (the child said "yes" to the exit
// dialog), the program is started again, as the child would: the store is checked, then the
// same command line is executed anew with the progress in VELMORA_MONKEY_RESUME, so the next
// start reads the store from disk like any other. The wall clock goes on from where it was.
//
// A run with an odd seed starts (its first start) with 600 coins, so the purchases get played;
// each start's summary line counts the variants bought ("MXGameMenu: variant N bought").
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Host;

namespace automation {
class Monkey;
}

class MonkeySession {
public:
    // Hooks the monkey into the host's frames; picks up the progress of an earlier start.
    MonkeySession(Host& host, long events, uint64_t seed);
    ~MonkeySession();

    // After Host::run() and the application's tear-down: the summary, the store check, and the
    // exit code (0 passed, 1 the store check failed or the game ended before any event, 3 the
    // time bound). `restart` says the game ended early: start the program again.
    int finish(bool& restart);

private:
    Host& host_;
    std::shared_ptr<automation::Monkey> monkey_;
    int start_ = 1;  // this start of the run, counted from 1
    std::shared_ptr<long> bought_;  // variants the price dialog sold in this start
    int bought_sink_ = 0;
};

// Starts this program anew with the same arguments (argv[0] is the program); returns only when
// that fails.
void startAgain(char** argv);
