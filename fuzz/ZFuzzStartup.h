#pragma once
// Set-up a fuzz target needs beyond its started layers (loading the built-in definitions,
// registering test classes), run once before the first input. A target that needs some
// defines it; the default does nothing.
void ZfuzzSetUp();
