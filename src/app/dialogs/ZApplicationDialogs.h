#pragma once
// Builds the application's dialog singletons at start-up (after the GUI layer) and deletes
// them at shutdown, so their getters never build on first use.
class ZApplicationDialogs
{
public:
    ZApplicationDialogs() = delete;

    static void ZcreateDialogs();
    static void ZdeleteDialogs();
};
