#pragma once

class QString;

/// How much the benchmark does. A quick run only shows that it still works; its figures mean little.
struct Effort {
    int launches;
    int idleSeconds;
    int screenChanges;
    int listingsPaged;
    int photoRuns;
    int descriptionLength;
    int savedSearches;
    /// How many times faster than a modem the slow link runs.
    double linkSpeedUp;
};

/// The real executable from outside: launch, memory and idle processor use.
void measureFromOutside(const Effort& effort);
/// The application in this process, on a real window: screen changes, scrolling and growth.
void measureFromInside(const Effort& effort);
void measurePhoto(const Effort& effort);
/// The main thread and memory while a long description and a long list of saved searches are read to their ends.
void measureLongText(const Effort& effort);
/// The main thread while the photos of the listings scrolled are gzip bombs, beside ordinary ones.
void measureBombs(const Effort& effort);
/// Peak memory and the longest main-thread work with listing photos made to cost far more than they seem, beside
/// ordinary ones; the application runs in a process of its own.
void measurePictures(const Effort& effort);
/// The main thread and peak memory while a listing of many photos is opened and swiped to its last, beside one of
/// two.
void measureGallery(const Effort& effort);
/// That run, on the portal at that address: prints its figures.
void runWithPictures(const QString& address);
/// Peak memory and the longest main-thread work while an answer of tiny records comes, beside an ordinary page; the
/// application runs in a process of its own.
void measureAnswers(const Effort& effort);
/// That run, on the portal at that address: prints its figures.
void runWithAnswers(const QString& address);
/// The photos of the first cards over a link of 56 kbit/s that all the transfers share, against the time that the link
/// itself needs for their bytes.
void measureSlowLink(const Effort& effort);
