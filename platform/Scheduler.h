#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

// A repeating timer started by a Scheduler; it stops for good on cancel() or when its
// context object is destroyed.
class RepeatingTimer {
public:
    virtual ~RepeatingTimer() = default;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

// The clock and timers of the event loop, behind a seam so tests can drive time by hand.
// Callbacks run on the main thread and never after their context object is gone.
class Scheduler {
public:
    virtual ~Scheduler() = default;

    // Monotonic time in milliseconds since an arbitrary origin.
    virtual qint64 nowMs() const = 0;
    virtual void after(std::chrono::milliseconds delay, QObject* context, std::function<void()> fn) = 0;
    virtual std::shared_ptr<RepeatingTimer> every(std::chrono::milliseconds interval, QObject* context,
                                                  std::function<void()> fn) = 0;

    // The real event-loop clock.
    static Scheduler& system();
};

// Time that moves only when a test says so.
class ManualScheduler : public Scheduler {
public:
    qint64 nowMs() const override { return m_now; }
    void after(std::chrono::milliseconds delay, QObject* context, std::function<void()> fn) override;
    std::shared_ptr<RepeatingTimer> every(std::chrono::milliseconds interval, QObject* context,
                                          std::function<void()> fn) override;

    // Moves time forward, running every callback that falls due, in time order.
    void advance(std::chrono::milliseconds by);
    int pendingCount() const;

private:
    struct Entry;
    std::vector<std::shared_ptr<Entry>> m_entries;
    qint64 m_now = 0;
    quint64 m_sequence = 0;
};
