#include "Console/os/OSAlarm.h"

#include "Console/os/AlternateSignalStack.h"
#include "Console/os/OSInterrupt.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The one thread that runs every alarm handler.
class AlarmThread {
public:
    static AlarmThread& Instance() {
        static AlarmThread instance;
        return instance;
    }

    ~AlarmThread() {
        {
            std::lock_guard<std::mutex> guard(lock);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) {
            worker.join();
        }
    }

    // The alarm's fields are written under the lock, since this thread reads them while it
    // looks for the next alarm due.
    void Add(OSAlarm* alarm, OSTime fire, OSTime period, OSAlarmHandler handler) {
        {
            std::lock_guard<std::mutex> guard(lock);
            alarm->handler = handler;
            alarm->fire = fire;
            alarm->period = period;
            alarm->active = true;
            if (!Contains(alarm)) {
                alarms.push_back(alarm);
            }
            if (!worker.joinable()) {
                worker = std::thread([this] {
                    // Alarm handlers are the game's code: an overflow in one is reported too.
                    const AlternateSignalStack signalStack;
                    Run();
                });
            }
        }
        wake.notify_all();
    }

    void Remove(OSAlarm* alarm) {
        std::lock_guard<std::mutex> guard(lock);
        alarm->active = false;
        Erase(alarm);
    }

private:
    void Run() {
        std::unique_lock<std::mutex> guard(lock);
        while (!stopping) {
            OSAlarm* due = NextDue();
            if (due == nullptr) {
                WaitForNext(guard);
                continue;
            }
            guard.unlock();
            Fire(due);
            guard.lock();
        }
    }

    OSAlarm* NextDue() const {
        const OSTime now = OSGetTime();
        for (OSAlarm* alarm : alarms) {
            if (alarm->active && alarm->fire <= now) {
                return alarm;
            }
        }
        return nullptr;
    }

    void WaitForNext(std::unique_lock<std::mutex>& guard) {
        OSTime earliest = -1;
        for (const OSAlarm* alarm : alarms) {
            if (alarm->active && (earliest < 0 || alarm->fire < earliest)) {
                earliest = alarm->fire;
            }
        }
        if (earliest < 0) {
            wake.wait(guard);
            return;
        }
        const s64 waitUs = std::max<s64>(OSTicksToMicroseconds(earliest - OSGetTime()), 0);
        wake.wait_for(guard, std::chrono::microseconds(waitUs));
    }

    // Runs one handler with interrupts disabled. An alarm cancelled meanwhile (perhaps gone
    // already, so it is looked up before it is read) is skipped, and so is one set again for
    // a later time. A one-shot alarm leaves the list as it fires: its owner may then drop it
    // without cancelling it, as on the console.
    void Fire(OSAlarm* alarm) {
        const BOOL level = OSDisableInterrupts();
        OSAlarmHandler handler = nullptr;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (Contains(alarm) && alarm->active && alarm->fire <= OSGetTime()) {
                handler = alarm->handler;
                if (alarm->period > 0) {
                    // A late handler is not made up for with a burst of calls.
                    alarm->fire = std::max(alarm->fire + alarm->period, OSGetTime());
                } else {
                    alarm->active = false;
                    Erase(alarm);
                }
            }
        }
        if (handler != nullptr) {
            OSContext context{};
            handler(alarm, &context);
        }
        OSRestoreInterrupts(level);
    }

    bool Contains(const OSAlarm* alarm) const {
        return std::find(alarms.begin(), alarms.end(), alarm) != alarms.end();
    }

    void Erase(const OSAlarm* alarm) {
        alarms.erase(std::remove(alarms.begin(), alarms.end(), alarm), alarms.end());
    }

    std::mutex lock;
    std::condition_variable wake;
    std::vector<OSAlarm*> alarms;
    std::thread worker;
    bool stopping = false;
};

void Schedule(OSAlarm* alarm, OSTime fire, OSTime period, OSAlarmHandler handler) {
    const BOOL level = OSDisableInterrupts();
    AlarmThread::Instance().Add(alarm, fire, period, handler);
    OSRestoreInterrupts(level);
}

}  // namespace

void OSCreateAlarm(OSAlarm* alarm) {
    *alarm = OSAlarm{};
}

void OSSetAlarm(OSAlarm* alarm, OSTime delay, OSAlarmHandler handler) {
    Schedule(alarm, OSGetTime() + delay, 0, handler);
}

void OSSetPeriodicAlarm(OSAlarm* alarm, OSTime start, OSTime period, OSAlarmHandler handler) {
    Schedule(alarm, start + period, period, handler);
}

void OSCancelAlarm(OSAlarm* alarm) {
    // Holding the interrupt lock means the handler is not running now.
    const BOOL level = OSDisableInterrupts();
    AlarmThread::Instance().Remove(alarm);
    OSRestoreInterrupts(level);
}
