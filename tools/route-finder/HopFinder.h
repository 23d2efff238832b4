#pragma once

#include "route-finder/Pilot.h"

#include <random>

namespace routes {

/// Looks for a way from where she is to one stop. Everything is played in copies of the process.
class HopFinder {
public:
    /// So many rounds come before the first that depends on the seed.
    static constexpr int USUAL_ROUNDS = 4;

    /// `next` is the stop after it, or null. The same seed gives the same tries.
    HopFinder(tolva::GameHarness& game, const Stop& stop, const Stop* next, unsigned seed);

    /// The best arrival of one round of tries, or else the nearest miss. The first rounds try the usual
    /// ways, the quickest first, and all later ones try something at random.
    Attempt search(int round);

private:
    /// What playing an approach without a jump has shown.
    struct Survey {
        /// For each update, by how much a jump in it is expected to miss.
        std::array<float, Attempt::MOST_UPDATES> misses;
        int updates = 0;
        /// An update from which steering alone is expected to do.
        std::optional<int> drop;
        /// The approach itself may lead to the stop.
        Attempt walk;
    };
    /// Updates, both included.
    struct Range {
        int size() const { return last - first + 1; }

        int first = 0;
        int last = -1;
    };

    void searchAtRandom(int round);
    void tryRunUp(Approach approach);
    void tryApproach(const Approach& approach);
    int chooseWait(Approach approach) const;
    Survey survey(const Approach& approach) const;
    Range promisingUpdates(const Survey& survey) const;
    /// Says whether one of them arrives.
    bool tryJumps(const Approach& approach, Range range);
    /// Plays the game here, and so is for a copy of the process.
    Attempt fly(const Approach& approach, int update, bool jump) const;
    /// Keeps it if it is the best so far, and says whether it arrives.
    bool consider(const Attempt& attempt);
    bool isSatisfied() const;
    double random(double from, double to);

    tolva::GameHarness& _game;
    const Stop& _stop;
    std::mt19937 _random;
    /// Toward the stop: -1 or 1.
    int _direction = 1;
    /// For how many updates waiting may help.
    int _patience = 0;
    /// A jump that the forecast has missing by no more than this is tried.
    double _tolerance = 0;
    /// Also where she could drop or walk to the stop.
    bool _prefersJump = false;
    Steering _steering;
    Attempt _best;
};

} // namespace routes
