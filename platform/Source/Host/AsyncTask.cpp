#include "platform/Source/Host/AsyncTask.h"

#include "platform/Source/Utilities/Log.h"

#include <utility>

namespace Talon
{

namespace
{

constexpr uint32_t kWorkerStackSize = 64 * 1024;

} // namespace

std::shared_ptr<IAsyncTask> AsyncTask::Adopt(AsyncTask* task)
{
    std::shared_ptr<AsyncTask> shared(task);
    shared->m_self = shared;
    return shared;
}

std::shared_ptr<IAsyncTask> AsyncTask::Create()
{
    return Adopt(new AsyncTask);
}

std::shared_ptr<IAsyncTask> AsyncTask::Create(AsyncTaskFunc task, void* userData)
{
    return Create(std::move(task), nullptr, userData);
}

std::shared_ptr<IAsyncTask> AsyncTask::Create(AsyncTaskFunc task, AsyncTaskFunc finish, void* userData)
{
    auto* created = new AsyncTask;
    created->m_task = std::move(task);
    created->m_finish = std::move(finish);
    created->m_userData = userData;
    return Adopt(created);
}

AsyncTask::~AsyncTask() = default;

void AsyncTask::SetTask(AsyncTaskFunc task)
{
    if (!m_started)
        m_task = std::move(task);
}

void AsyncTask::SetFinishCallback(AsyncTaskFunc finish)
{
    if (!m_started)
        m_finish = std::move(finish);
}

void AsyncTask::SetCancelable(bool cancelable)
{
    if (!m_started)
        m_cancelable = cancelable;
}

void AsyncTask::SetUserData(void* userData)
{
    if (!m_started)
        m_userData = userData;
}

bool AsyncTask::RunAsync(void* userData)
{
    if (m_started)
    {
        TL_LOG_ERROR(0, "Failed to run async task. Task is already running.");
        return false;
    }
    if (!m_task)
        return false;
    if (!m_startEvent.Create(true, false))
    {
        TL_LOG_ERROR(0, "Failed to run async task. Start event creation failed.");
        return false;
    }
    if (!m_finishEvent.Create(true, false))
    {
        TL_LOG_ERROR(0, "Failed to run async task. Finish event creation failed.");
        m_startEvent.Close();
        return false;
    }
    m_started = true;
    m_userData = userData;

    if (!m_thread.Start(&AsyncTask::WorkerThread, kWorkerStackSize, this))
    {
        m_started = false;
        m_userData = nullptr;
        m_startEvent.Close();
        m_finishEvent.Close();
        return false;
    }
    // From here the worker holds its own reference, so the owner may drop the task at once.
    m_startEvent.Wait();
    return true;
}

uint32_t AsyncTask::WorkerThread(void* argument, Thread*)
{
    // The owner is blocked in RunAsync until the start event, so the task is alive here.
    const std::shared_ptr<AsyncTask> task = static_cast<AsyncTask*>(argument)->m_self.lock();
    const AsyncTaskFunc work = std::exchange(task->m_task, nullptr);
    const AsyncTaskFunc finish = std::exchange(task->m_finish, nullptr);
    {
        ScopedLock lock(task->m_lock);
        task->m_running = true;
    }
    task->m_startEvent.Set();

    work(task);
    {
        ScopedLock lock(task->m_lock);
        task->m_running = false;
    }
    if (finish)
        finish(task);
    task->m_finishEvent.Set();
    return 0;
}

void AsyncTask::Cancel()
{
    if (m_started && m_cancelable)
        m_cancelRequested = true;
}

bool AsyncTask::IsRunning()
{
    ScopedLock lock(m_lock);
    return m_running;
}

void AsyncTask::Wait()
{
    bool running = false;
    {
        ScopedLock lock(m_lock);
        running = m_running;
    }
    if (running)
        m_finishEvent.Wait();
}

bool AsyncTask::IsCancelable() const
{
    return m_cancelable;
}

bool AsyncTask::IsCancelRequested() const
{
    return m_cancelRequested;
}

void* AsyncTask::GetUserData() const
{
    return m_userData;
}

} // namespace Talon
