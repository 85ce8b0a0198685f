// Tools/ContentBuilder/NavMesh/WriteNavMeshSeeds.cpp
// Writes stored navmesh asset records (no name, a saved tile set, no heightmaps) into the folder
// given, as seeds of the navmesh loading fuzz target.
#include "Tools/ContentBuilder/NavMesh/NavMeshTileWriter.h"

#include <cstdio>
#include <string>

namespace {

using namespace Orvex;

// Builds four small sets and saves each as its own file: main asks gridSet for the bytes of a set,
// navMeshRecord wraps them and writeFile stores the result. The sets differ in tile count, cells,
// flags, bounds tree and connection.
void appendWord(std::vector<uint8_t>& out, uint32_t word) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(word >> (8 * i)));
}

// The asset's record: an empty name, the set as a byte array padded to 4, and no heightmaps.
std::vector<uint8_t> navMeshRecord(const std::vector<uint8_t>& set) {
    std::vector<uint8_t> record;
    appendWord(record, 0);
    appendWord(record, uint32_t(set.size()));
    record.insert(record.end(), set.begin(), set.end());
    // The length word above counts the set without this padding; a set of 5 bytes is followed by 3
    // zeros.
    while (record.size() % 4 != 0)
        record.push_back(0);
    appendWord(record, 0);
    return record;
}

std::vector<uint8_t> gridSet(int32_t tilesX, int32_t cells, uint32_t tileFlags, bool boundsTree, bool connection) {
    NavMeshSetParams params;
    params.tileWidth = params.tileHeight = 4.0f;
    params.tileCapacity = tilesX;
    // One more than the ground polygons, to leave room for the connection's polygon. Two cells a
    // side give 5, which takes 3 bits in the handle.
    params.polysPerTile = cells * cells + 1;
    std::vector<NavMeshSetEntry> entries;
    for (int32_t tx = 0; tx < tilesX; ++tx) {
        NavTileSource tile = MakeGridTile(tx, 0, cells, 4.0f);
        tile.tileFlags = tileFlags;
        tile.boundsTree = boundsTree;
        if (connection && tx == 0) {
            NavTileConnection con;
            // Runs from (1, 0, 1) to (3, 0, 3), the centres of the first and last cell when the
            // tile has two cells a side.
            con.start[0] = con.start[2] = 1.0f;
            con.end[0] = 3.0f;
            con.end[2] = 3.0f;
            con.bothWays = 1;
            tile.connections.push_back(con);
        }
        // The slot in the handle equals the entry's position, because tiles are appended in order
        // of tx.
        entries.push_back({NavMeshSetTileHandle(params, uint32_t(tx)), WriteNavMeshTile(tile)});
    }
    return WriteNavMeshSet(params, entries);
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closes the file even after a short write, and counts a failed close as failure because
    // buffered bytes may be flushed only then.
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // Stops at the first file that fails, leaving those already written. The folder must exist, as
    // opening a file does not create it. The last set has no tiles and consists of its header
    // alone.
    const bool written = writeFile(folder + "/navmesh-one-tile", navMeshRecord(gridSet(1, 2, 0, true, false))) &&
                         writeFile(folder + "/navmesh-two-tiles-connection",
                                   navMeshRecord(gridSet(2, 2, 0, true, true))) &&
                         writeFile(folder + "/navmesh-flat-no-tree", navMeshRecord(gridSet(2, 1, 1, false, false))) &&
                         writeFile(folder + "/navmesh-empty-set", navMeshRecord(gridSet(0, 1, 0, true, false)));
    return written ? 0 : 1;
}
