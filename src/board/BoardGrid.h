#pragma once

#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace bw {

// A board cell: x the column from the left, y the row from the top.
struct BoardCell {
    int x = 0;
    int y = 0;
    friend bool operator==(BoardCell, BoardCell) = default;
};

// A board step in cells: dx along a row, dy down the columns.
struct BoardDirection {
    int dx = 0;
    int dy = 0;
};

// The board's cells and their neighbours, whatever a cell holds (the board
// keeps weak handles to its bricks; tests keep letters). Row 0 is where new
// bricks drop in. Cells outside the grid read as an empty cell.
template <class Content>
class BoardGrid {
public:
    BoardGrid() = default;
    BoardGrid(int width, int height) { Reset(width, height); }

    void Reset(int width, int height) {
        _width = std::max(0, width);
        _height = std::max(0, height);
        _cells.assign(static_cast<size_t>(_width * _height), Content());
    }

    int width() const { return _width; }
    int height() const { return _height; }
    bool Contains(int x, int y) const { return x >= 0 && x < _width && y >= 0 && y < _height; }
    bool Contains(BoardCell c) const { return Contains(c.x, c.y); }

    const Content& At(int x, int y) const { return Contains(x, y) ? _cells[Index(x, y)] : _empty; }
    const Content& At(BoardCell c) const { return At(c.x, c.y); }
    void Set(int x, int y, Content content) {
        if (Contains(x, y)) _cells[Index(x, y)] = std::move(content);
    }
    // What `from` holds goes to `to`; `from` is left empty.
    void Move(BoardCell from, BoardCell to) {
        Content moving = Contains(from) ? std::exchange(_cells[Index(from.x, from.y)], Content()) : Content();
        Set(to.x, to.y, std::move(moving));
    }

    // The four neighbours in the order the match search visits them (the
    // board's historical names): Up (x+1, y), Down (x-1, y), Left (x, y-1),
    // Right (x, y+1). Some may lie outside the grid.
    static std::array<BoardCell, 4> Neighbours(BoardCell c) {
        return {BoardCell{c.x + 1, c.y}, BoardCell{c.x - 1, c.y}, BoardCell{c.x, c.y - 1},
                BoardCell{c.x, c.y + 1}};
    }

    static bool AreNeighbours(BoardCell a, BoardCell b) {
        return (a.x == b.x && std::abs(a.y - b.y) == 1) || (a.y == b.y && std::abs(a.x - b.x) == 1);
    }

    // Every cell, column by column (x outer, y inner).
    template <class Visit>
    void ForEachCell(Visit&& visit) const {
        for (int x = 0; x < _width; ++x)
            for (int y = 0; y < _height; ++y) visit(BoardCell{x, y}, _cells[Index(x, y)]);
    }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(x * _height + y); }

    int _width = 0;
    int _height = 0;
    std::vector<Content> _cells;
    Content _empty{};
};

}  // namespace bw
