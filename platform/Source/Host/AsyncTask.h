#pragma once

#include "platform/Source/Threads/CriticalSection.h"
#include "platform/Source/Threads/Event.h"
#include "platform/Source/Threads/Thread.h"

#include <atomic>
#include <functional>
#include <memory>

namespace Talon
{

class IAsyncTask;

/// The work of a task, or its finish callback; both receive the task itself.
using AsyncTaskFunc = std::function<void(const std::shared_ptr<IAsyncTask>&)>;

/// One piece of work run once on a thread of its own. The setters only work before the task is
/// started. Cancellation is cooperative: the work polls IsCancelRequested.
class IAsyncTask
{
public:
    virtual ~IAsyncTask() = default;

    virtual void SetTask(AsyncTaskFunc task) = 0;
    /// Called on the worker thread once the work has returned.
    virtual void SetFinishCallback(AsyncTaskFunc finish) = 0;
    virtual void SetCancelable(bool cancelable) = 0;
    virtual void SetUserData(void* userData) = 0;
    /// Starts the work; false (and a logged error for the causes the owner can fix) when it
    /// could not. The user data given here replaces any set before.
    virtual bool RunAsync(void* userData) = 0;
    /// Asks a started, cancelable task to stop; nothing otherwise.
    virtual void Cancel() = 0;
    virtual bool IsRunning() = 0;
    /// Returns once the work has returned (at once when it is not running).
    virtual void Wait() = 0;
    virtual bool IsCancelable() const = 0;
    virtual bool IsCancelRequested() const = 0;
    virtual void* GetUserData() const = 0;
};

class AsyncTask final : public IAsyncTask
{
public:
    static std::shared_ptr<IAsyncTask> Create();
    /// The user data is kept only when it is not null.
    static std::shared_ptr<IAsyncTask> Create(AsyncTaskFunc task, void* userData);
    static std::shared_ptr<IAsyncTask> Create(AsyncTaskFunc task, AsyncTaskFunc finish, void* userData);

    ~AsyncTask() override;
    AsyncTask(const AsyncTask&) = delete;
    AsyncTask& operator=(const AsyncTask&) = delete;

    void SetTask(AsyncTaskFunc task) override;
    void SetFinishCallback(AsyncTaskFunc finish) override;
    void SetCancelable(bool cancelable) override;
    void SetUserData(void* userData) override;
    bool RunAsync(void* userData) override;
    void Cancel() override;
    bool IsRunning() override;
    void Wait() override;
    bool IsCancelable() const override;
    bool IsCancelRequested() const override;
    void* GetUserData() const override;

private:
    // Only the factories make tasks: the worker needs the weak self-reference they set.
    AsyncTask() = default;
    static std::shared_ptr<IAsyncTask> Adopt(AsyncTask* task);
    static uint32_t WorkerThread(void* argument, Thread* thread);

    std::weak_ptr<AsyncTask> m_self;
    Event m_startEvent;
    Event m_finishEvent;
    AsyncTaskFunc m_task;
    AsyncTaskFunc m_finish;
    Thread m_thread;
    bool m_cancelable = false;
    // Written by the owner while the worker polls it.
    std::atomic<bool> m_cancelRequested = false;
    bool m_running = false; // guarded by m_lock
    bool m_started = false;
    CriticalSection m_lock;
    void* m_userData = nullptr;
};

} // namespace Talon
