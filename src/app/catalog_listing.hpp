#pragma once
// `hoplite --catalog`, `--gallery`, `--gallery-anim` and `--sound-wav`: looking at the art.
#include <ostream>
#include <string>

namespace hop::app {

// Every sprite (frames, size, origin, box), every sound and every music track; stand-ins are
// marked. Returns the number of stand-ins.
int listCatalog(std::ostream& out);

}  // namespace hop::app
