#pragma once
// The listening side: cpp-httplib with timeouts, keep-alive limits, a 2 KiB body limit, one log
// line per request on stderr, and a drain on SIGTERM or SIGINT.
#include <string>

#include "board_api.hpp"
#include "config.hpp"

namespace hop::board {

// Serves until SIGTERM or SIGINT; prints "listening on HOST:PORT" to stdout once accepting.
// Returns the exit status: 0 after a drain, 1 when the address cannot be bound.
int serve(BoardApi& api, const Endpoint& listen);

// Signals the server handles must be blocked before any thread starts; call first in main.
void blockStopSignals();

}  // namespace hop::board
