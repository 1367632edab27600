/*
 * Keeps a child QTimer running exactly while the timer is enabled with a non-zero interval: each
 * setter stores its value and calls update(), and the QTimer's timeouts reach OnTimer through
 * tick().
 */
#include "Timer.h"

#include <QTimer>

TTimer::TTimer(QObject *parent) : QObject(parent), timer_(new QTimer(this))
{
    connect(timer_, &QTimer::timeout, this, &TTimer::tick);
}

TTimer::~TTimer() = default;

void TTimer::setInterval(int milliseconds)
{
    // Negative intervals count as 0, which stops the timer.
    interval_ = milliseconds < 0 ? 0 : milliseconds;
    update();
}

void TTimer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    update();
}

bool TTimer::isActive() const
{
    return timer_->isActive();
}

void TTimer::update()
{
    if (enabled_ && interval_ > 0)
        timer_->start(interval_);
    else
        timer_->stop();
}

void TTimer::tick()
{
    if (!enabled_ || interval_ == 0)
        return;
    if (OnTimer) {
        // A handler may delete the timer's owner; keep a copy of the function alive.
        auto handler = OnTimer;
        handler();
    }
}
