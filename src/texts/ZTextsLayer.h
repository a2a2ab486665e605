#pragma once
// Start-up and shutdown of the texts layer. Every layer has such a pair; the application,
// the test and benchmark mains and the fuzzers call the initialisers lowest layer first,
// once, before any other code of the layer runs, and the shutdowns in reverse order.
namespace ZTexts
{
// Fills the built-in label, message, tooltip and time-zone tables; English is current.
void Zinitialise();
// Empties the tables.
void Zshutdown();
} // namespace ZTexts
