#pragma once

namespace zibbo {

class Simulation;

// The pet thinking: a random thought in the bubble, weighed against a need and a habit,
// and, when the recent history allows, a walk to the zone that answers it.
class ThoughtGenerator {
public:
    explicit ThoughtGenerator(Simulation& sim) : sim_(sim) {}
    void generatorTimer();

private:
    Simulation& sim_;
};

}  // namespace zibbo
