// StoreWarning: tells the grown-up, once a run, that progress cannot be saved.
//
// The store keeps every value in memory when a write fails and tries again at the next change
// and at exit (engine/platform/UserDefault.h); the child plays on. But what is not on disk is
// gone at the next start, so the first failed write of a run puts the message box up with game
// string kStringId ("the disk is full or read-only"). It waits for the box to be free (another
// dialog is never replaced) and shows again after a world switch hid it unanswered; once OK is
// pressed it stays quiet for the rest of the run, even when later writes fail too.
#pragma once

class StoreWarning {
public:
    static constexpr int kStringId = 30013;

    // Listens to the store's writes (from MX::appStart); Stop() from MX::appEnd.
    static void Start();
    static void Stop();
    // Once a frame (the global tick): shows the message when one is due and the box is free.
    static void Tick();

    static bool due();    // a write failed and the grown-up has not answered yet
    static bool told();   // the message was answered in this run
};
