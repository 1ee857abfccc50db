#pragma once
// Wall-growing generator ("Muurgroei"): starts from an open field inside the border and
// grows wall segments inwards, each new segment hanging on the existing walls at one end
// with its other end free, so the walls never close a loop.
#include <vector>

#include "maze/cMaze.h"

// The side shared by two neighbouring cells, smaller coordinates first:
// (x, y, x+1, y) is the upright right side of (x, y); (x, y, x, y+1) the lying bottom side.
struct cSegment {
    int x1, y1, x2, y2;
    bool operator==(const cSegment& o) const
    {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
    }
};

class cMG : public cMaze {
public:
    explicit cMG(int size);
    ~cMG() override;

    int GenerateStep() override;

    const std::vector<cSegment>& GetCandidates() const { return candidates; }

private:
    // The segment operations take the side as its two cells, smaller coordinates first.
    bool CanPlace(int x1, int y1, int x2, int y2) const;
    // Drops the segment from candidates when the answer is no.
    bool CanGrow(int x1, int y1, int x2, int y2);
    // True when the segment was listed already; otherwise lists it and keeps it only if it can grow.
    bool AddCandidate(int x1, int y1, int x2, int y2);
    void RemoveCandidate(int x1, int y1, int x2, int y2);

    bool IsPresent(const cSegment& s) const;
    bool IsOpenEnd(const cSegment& s, int postX, int postY) const;
    bool HasOpenEnd(const cSegment& s) const;
    // The segments meeting s at its inner ends, in the order they are offered.
    std::vector<cSegment> Neighbours(const cSegment& s) const;

    std::vector<cSegment> candidates;  // insertion order matters: random picks index into it
    int gridSize;
};
