#pragma once
// Builds the application's dialog singletons at start-up (after the GUI layer) and deletes
// them at shutdown, so their getters never build on first use.
class ZApplicationDialogs
{
public:
    ZApplicationDialogs() = delete;

    static void ZcreateDialogs();
    static void ZdeleteDialogs();
    // Builds the dialogs again when the current language is not the one they were built in
    // (the first run's language choice comes after they were built).
    static void ZfollowLanguage();
};
