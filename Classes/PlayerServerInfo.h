// Classes/PlayerServerInfo.h
#pragma once

namespace Orvex {

// The player program's question to the server-information endpoint named by -serverInfoUrl, made
// once the first level is loaded, with the engine and its managed runtime up: it places the
// authentication connector in the level (the address the answer gives is one of the connector's
// managed values), asks the endpoint, and prints the server name, asset location, time-out and
// authentication address, that the answer holds a notice only, or the failure; the game runs on
// either way.
void AskServerInfo();

} // namespace Orvex
