// The window timers of the programs: an interval of 0 means idle; setting a non-zero interval
// (re)starts the count from that moment; a disabled timer never fires. OnTimer runs on the GUI
// thread like every other event, so a handler that lets messages be processed may see another
// timer's tick nested inside it.
#pragma once

#include <QObject>

#include <functional>

class QTimer;

class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr);
    ~TTimer() override;

    int interval() const { return interval_; }
    // 0 stops the timer; any other value restarts it with that period.
    void setInterval(int milliseconds);
    bool enabled() const { return enabled_; }
    // Disabling stops the count; enabling restarts it when the interval is not 0.
    void setEnabled(bool enabled);
    // True while a tick is due (enabled and interval not 0).
    bool isActive() const;

    std::function<void()> OnTimer;

private:
    void tick();
    void update();
    QTimer *timer_ = nullptr;
    int interval_ = 0;
    bool enabled_ = true;
};
