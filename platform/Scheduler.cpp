/*
 * Runs delayed and repeating callbacks, either on Qt's event loop or on a clock that moves only
 * through advance(). Both tie a callback to a context object and drop it once that object is
 * destroyed. The Qt side leans on QTimer and the receiver of its connection for this; the manual
 * side keeps entries in a list and discards inactive ones before choosing the next.
 */
#include "Scheduler.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace {

class QtRepeatingTimer : public RepeatingTimer {
public:
    QtRepeatingTimer(std::chrono::milliseconds interval, QObject* context, std::function<void()> fn)
        : m_timer(new QTimer(context))
    {
        m_timer->setTimerType(Qt::PreciseTimer);
        m_timer->setInterval(interval);
        QObject::connect(m_timer, &QTimer::timeout, context, std::move(fn));
        m_timer->start();
    }
    // Dropping the last shared pointer to the timer stops it too, so a caller of every() has to
    // keep the result.
    ~QtRepeatingTimer() override { cancel(); }

    void cancel() override
    {
        if (m_timer) {
            m_timer->stop();
            // cancel() may be called from the timer's own callback, where deleting the sender at
            // once would be unsafe.
            m_timer->deleteLater();
            m_timer.clear();
        }
    }
    bool isActive() const override { return m_timer && m_timer->isActive(); }

private:
    QPointer<QTimer> m_timer;
};

class SystemScheduler : public Scheduler {
public:
    SystemScheduler() { m_clock.start(); }

    qint64 nowMs() const override { return m_clock.elapsed(); }

    void after(std::chrono::milliseconds delay, QObject* context, std::function<void()> fn) override
    {
        QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(fn));
    }

    std::shared_ptr<RepeatingTimer> every(std::chrono::milliseconds interval, QObject* context,
                                          std::function<void()> fn) override
    {
        return std::make_shared<QtRepeatingTimer>(interval, context, std::move(fn));
    }

private:
    QElapsedTimer m_clock;
};

} // namespace

Scheduler& Scheduler::system()
{
    static SystemScheduler scheduler;
    return scheduler;
}

struct ManualScheduler::Entry : RepeatingTimer {
    qint64 due = 0;
    qint64 interval = 0; // 0 for a single shot
    quint64 sequence = 0;
    QPointer<QObject> context;
    std::function<void()> fn;
    bool cancelled = false;

    void cancel() override { cancelled = true; }
    bool isActive() const override { return !cancelled && context; }
};

void ManualScheduler::after(std::chrono::milliseconds delay, QObject* context, std::function<void()> fn)
{
    auto entry = std::make_shared<Entry>();
    entry->due = m_now + delay.count();
    entry->sequence = m_sequence++;
    entry->context = context;
    entry->fn = std::move(fn);
    m_entries.push_back(entry);
}

std::shared_ptr<RepeatingTimer> ManualScheduler::every(std::chrono::milliseconds interval, QObject* context,
                                                       std::function<void()> fn)
{
    auto entry = std::make_shared<Entry>();
    // 0 marks a single shot and would also leave the due time standing still, so a repeat is at
    // least 1 ms.
    entry->interval = std::max<qint64>(1, interval.count());
    entry->due = m_now + entry->interval;
    entry->sequence = m_sequence++;
    entry->context = context;
    entry->fn = std::move(fn);
    m_entries.push_back(entry);
    return entry;
}

void ManualScheduler::advance(std::chrono::milliseconds by)
{
    const qint64 target = m_now + by.count();
    for (;;) {
        std::erase_if(m_entries, [](const auto& e) { return !e->isActive(); });
        auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
            return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
        });
        if (next == m_entries.end() || (*next)->due > target)
            break;
        // The callback may add entries and so reallocate the list; this copy keeps the entry alive
        // meanwhile.
        std::shared_ptr<Entry> entry = *next;
        // The callback sees the time it was due, not the target: with a 40 ms repeat, advance(100)
        // from 0 fires at 40 and 80, then leaves the clock at 100 with 120 due next.
        m_now = entry->due;
        if (entry->interval > 0) {
            entry->due += entry->interval;
        } else {
            entry->cancelled = true;
        }
        entry->fn();
    }
    m_now = target;
}

int ManualScheduler::pendingCount() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->isActive(); }));
}
