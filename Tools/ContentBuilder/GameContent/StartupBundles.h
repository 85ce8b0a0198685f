// Tools/ContentBuilder/GameContent/StartupBundles.h
#pragma once
#include <string>
#include <vector>

namespace Orvex {

// What the asset host serves the game's start-up besides its server information: the start-up
// bundle "StringTable.orvex3d", a compressed container whose text assets "English" and "French"
// are the game's texts in those languages, and "bundle_list.json", the server information's "bundle_list" object naming it
// (version 1, its CRC, cached, fetched at start-up), the crew portraits' bundle "CrewIcon.orvex3d"
// (a builder-drawn texture for every portrait name a crew number can have; version 1, its CRC,
// cached, fetched when first asked for), and each track bundle given, already in the
// folder, by its file name (version 1, its CRC, neither cached nor fetched at start-up), and the
// gacha tabs' four backgrounds (GachaBackgrounds), which the list does not name. False,
// with a line, on failure.
bool WriteStartupBundles(const std::string& folder, const std::vector<std::string>& trackBundles = {});

// The English and French texts the start-up bundle carries, for tests that read the game's own texts.
const char* GameEnglishText();
const char* GameFrenchText();

} // namespace Orvex
