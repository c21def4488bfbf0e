#pragma once
#include <QString>

#include <optional>

class PictureBox;

// The race header as the main window shows it, by the names of its text boxes.
struct ShownRace {
    QString txtYMD;     // meeting date
    QString txtKaisai;  // meeting line
    QString txtRno;     // race number
    QString txtRnm;     // edition, name and grade label
    QString txtRnm2;    // course, distance, post time and subtitle
    QString txtRnm3;    // kind, condition, symbol and weight rule
};

// What to tell the user when a race video did not play.
struct VideoMessage {
    QString prompt;
    int buttons = 0;
};

// What the windows that the main window opens read of it: the race it shows, the captions
// of its venue buttons, its card canvas and the runner-mark picture the card draws from,
// and the race video through its data-service control. The main window implements it;
// the windows never see the main window itself.
class MainView {
public:
    virtual ~MainView();

    virtual ShownRace shownRace() const = 0;
    // The caption of venue button cmdKai(index), 1 to 3; empty for a venue the day has not.
    virtual QString venueCaption(int index) const = 0;
    // The card canvas Picture4 and the runner-mark picture picUKigo.
    virtual const PictureBox& cardCanvas() const = 0;
    virtual const PictureBox& markPicture() const = 0;
    // Under the wait box: the service is initialised, asked whether the race of the
    // twelve-character key can be played, and plays it; the message to show afterwards
    // when it did not.
    virtual std::optional<VideoMessage> playRaceVideo(const QString& key) = 0;

protected:
    MainView();
    MainView(const MainView&) = delete;
    MainView& operator=(const MainView&) = delete;
};

// The main window of the running program as the windows see it; null before it is made
// and after it is gone.
MainView* mainView();
