#pragma once
// Builds the application's small dialog singletons at start-up (after the GUI layer; the
// larger ones are built by their getters on first use) and deletes them all at shutdown.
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
