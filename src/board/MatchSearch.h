#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardGrid.h"

namespace bw {

// The match search of the board as pure functions over a grid. `Key` answers
// for a cell what the search compares: a MatchKey with the brick's identity
// (sprite type and level) and whether it is a plain NORMAL brick.
struct MatchKey {
    const std::string* id = nullptr;  // null for an empty cell
    bool normal = false;
};

namespace match_detail {
template <class Key>
void Flood(BoardCell current, const std::string& id, Key& key, std::vector<BoardCell>& group) {
    if (std::find(group.begin(), group.end(), current) != group.end()) return;
    group.push_back(current);
    for (BoardCell next : BoardGrid<int>::Neighbours(current)) {
        MatchKey k = key(next);
        if (k.normal && k.id && *k.id == id) Flood(next, id, key, group);
    }
}

// True when every cell strictly between a and b (one row or one column)
// holds the same identity as `id`.
template <class Key>
bool Unbroken(bool alongColumn, BoardCell a, BoardCell b, const std::string& id, Key& key) {
    if (alongColumn) {
        for (int y = std::min(a.y, b.y) + 1; y < std::max(a.y, b.y); ++y) {
            MatchKey k = key(BoardCell{a.x, y});
            if (!k.id || *k.id != id) return false;
        }
    } else {
        for (int x = std::min(a.x, b.x) + 1; x < std::max(a.x, b.x); ++x) {
            MatchKey k = key(BoardCell{x, a.y});
            if (!k.id || *k.id != id) return false;
        }
    }
    return true;
}
}  // namespace match_detail

// The plain bricks equal to the one at `start` and connected to it through
// side neighbours, in visiting order; empty when `start` is not plain.
template <class Key>
std::vector<BoardCell> SameGroup(BoardCell start, Key key) {
    std::vector<BoardCell> group;
    MatchKey first = key(start);
    if (!first.normal || !first.id) return group;
    match_detail::Flood(start, *first.id, key, group);
    return group;
}

// The runs through `start`: the group's cells in its column and in its row
// that reach it unbroken, when there are three or more of them. A crossing
// lists `start` once (with the row).
template <class Key>
std::vector<BoardCell> RunsThrough(BoardCell start, const std::vector<BoardCell>& group, Key key) {
    std::vector<BoardCell> runs;
    MatchKey own = key(start);
    if (!own.id) return runs;
    std::vector<BoardCell> column, row;
    for (BoardCell c : group) {
        if (c.x == start.x && match_detail::Unbroken(true, start, c, *own.id, key)) column.push_back(c);
        if (c.y == start.y && match_detail::Unbroken(false, start, c, *own.id, key)) row.push_back(c);
    }
    bool columnAdded = false;
    if (column.size() >= 3) {
        runs.insert(runs.end(), column.begin(), column.end());
        columnAdded = true;
    }
    if (row.size() >= 3) {
        if (columnAdded) std::erase(runs, start);
        runs.insert(runs.end(), row.begin(), row.end());
    }
    return runs;
}

// The run list of a search from `start`: SameGroup, then RunsThrough.
template <class Key>
std::vector<BoardCell> FindRuns(BoardCell start, Key key) {
    return RunsThrough(start, SameGroup(start, key), key);
}

}  // namespace bw
