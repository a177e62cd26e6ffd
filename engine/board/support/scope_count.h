// Counts the calls that are under way, also when an error ends one early.
#pragma once

namespace MatchThree {

class ScopeCount {
public:
    explicit ScopeCount(int& count) : count_(count) { ++count_; }
    ~ScopeCount() { --count_; }
    ScopeCount(const ScopeCount&) = delete;
    ScopeCount& operator=(const ScopeCount&) = delete;

private:
    int& count_;
};

}  // namespace MatchThree
