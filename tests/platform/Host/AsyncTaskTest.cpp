#include "platform/Source/Host/AsyncTask.h"

#include "platform/Source/Utilities/Log.h"
#include "support/LogCapture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace Talon
{
namespace
{

using Talon::Testing::LogCapture;

constexpr uint32_t kGenerousWaitMs = 30000;
constexpr const char* kAlreadyRunning = "Failed to run async task. Task is already running.";

class AsyncTaskTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_gate.Create(true, false)); }

    // A task function that holds the task running until the gate opens.
    AsyncTaskFunc HeldOpen()
    {
        return [this](const std::shared_ptr<IAsyncTask>&) { m_gate.Wait(kGenerousWaitMs); };
    }

    Event m_gate;
};

TEST_F(AsyncTaskTest, RunsTheTaskOnAThreadOfItsOwnWithTheRunsUserData)
{
    int earlier = 0;
    int given = 0;
    uint32_t workerId = 0;
    void* seenData = nullptr;
    std::shared_ptr<IAsyncTask> seenTask;
    auto task = AsyncTask::Create();
    task->SetTask(
        [&](const std::shared_ptr<IAsyncTask>& self)
        {
            workerId = Thread::GetCurrentThreadId();
            seenData = self->GetUserData();
            seenTask = self;
        });
    task->SetUserData(&earlier);

    ASSERT_TRUE(task->RunAsync(&given));
    task->Wait();

    EXPECT_FALSE(task->IsRunning());
    EXPECT_NE(workerId, 0u);
    EXPECT_NE(workerId, Thread::GetCurrentThreadId());
    EXPECT_EQ(seenData, &given);
    EXPECT_EQ(task->GetUserData(), &given);
    EXPECT_EQ(seenTask, task);
}

TEST_F(AsyncTaskTest, IsRunningFromRunAsyncUntilTheWorkReturns)
{
    auto task = AsyncTask::Create(HeldOpen(), nullptr);
    EXPECT_FALSE(task->IsRunning());
    ASSERT_TRUE(task->RunAsync(nullptr));
    EXPECT_TRUE(task->IsRunning());

    m_gate.Set();
    task->Wait();
    EXPECT_FALSE(task->IsRunning());
    task->Wait();
}

TEST_F(AsyncTaskTest, TheFinishCallbackRunsOnTheWorkerAfterTheWork)
{
    Event finished;
    ASSERT_TRUE(finished.Create(true, false));
    uint32_t workId = 0;
    uint32_t finishId = 0;
    bool runningInFinish = true;
    auto task =
        AsyncTask::Create([&](const std::shared_ptr<IAsyncTask>&) { workId = Thread::GetCurrentThreadId(); },
                          [&](const std::shared_ptr<IAsyncTask>& self)
                          {
                              finishId = Thread::GetCurrentThreadId();
                              runningInFinish = self->IsRunning();
                              finished.Set();
                          },
                          nullptr);
    ASSERT_TRUE(task->RunAsync(nullptr));
    // Wait may return while the finish callback still runs.
    ASSERT_EQ(finished.Wait(kGenerousWaitMs), WaitResult::Signalled);

    EXPECT_EQ(finishId, workId);
    EXPECT_NE(finishId, Thread::GetCurrentThreadId());
    EXPECT_FALSE(runningInFinish);
}

TEST_F(AsyncTaskTest, ACancelableTaskSeesTheRequest)
{
    std::atomic<bool> polling = false;
    auto task = AsyncTask::Create();
    task->SetCancelable(true);
    task->SetTask(
        [&](const std::shared_ptr<IAsyncTask>& self)
        {
            polling = true;
            while (!self->IsCancelRequested())
                std::this_thread::yield();
        });
    task->Cancel();
    EXPECT_FALSE(task->IsCancelRequested());

    ASSERT_TRUE(task->RunAsync(nullptr));
    EXPECT_FALSE(task->IsCancelRequested());
    task->Cancel();
    EXPECT_TRUE(task->IsCancelRequested());
    task->Wait();
    EXPECT_TRUE(polling);
    EXPECT_FALSE(task->IsRunning());
}

TEST_F(AsyncTaskTest, CancelDoesNothingOnATaskThatIsNotCancelable)
{
    auto task = AsyncTask::Create(HeldOpen(), nullptr);
    ASSERT_TRUE(task->RunAsync(nullptr));
    task->Cancel();
    EXPECT_FALSE(task->IsCancelRequested());
    m_gate.Set();
    task->Wait();
}

TEST_F(AsyncTaskTest, SettersAreIgnoredOnceStarted)
{
    int given = 0;
    int later = 0;
    bool replacementRan = false;
    auto task = AsyncTask::Create(HeldOpen(), nullptr);
    ASSERT_TRUE(task->RunAsync(&given));

    task->SetCancelable(true);
    task->SetUserData(&later);
    task->SetTask([&](const std::shared_ptr<IAsyncTask>&) { replacementRan = true; });
    task->SetFinishCallback([&](const std::shared_ptr<IAsyncTask>&) { replacementRan = true; });
    m_gate.Set();
    task->Wait();

    EXPECT_FALSE(task->IsCancelable());
    EXPECT_EQ(task->GetUserData(), &given);
    EXPECT_FALSE(replacementRan);
}

TEST_F(AsyncTaskTest, RunningAgainLogsThatTheTaskIsAlreadyRunning)
{
    int given = 0;
    auto task = AsyncTask::Create(HeldOpen(), nullptr);
    ASSERT_TRUE(task->RunAsync(&given));
    LogCapture capture;

    EXPECT_FALSE(task->RunAsync(nullptr));
    EXPECT_TRUE(task->IsRunning());
    EXPECT_EQ(task->GetUserData(), &given);
    m_gate.Set();
    task->Wait();
    EXPECT_FALSE(task->RunAsync(nullptr));

    const auto errors = capture.Lines('e');
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& error : errors)
    {
        EXPECT_EQ(error.message, kAlreadyRunning);
        EXPECT_EQ(error.level, 0);
        EXPECT_EQ(error.function, "Talon::AsyncTask::RunAsync");
    }
}

TEST_F(AsyncTaskTest, RunAsyncWithoutAFunctionFailsSilentlyAndTheTaskCanStillRun)
{
    int given = 0;
    bool ran = false;
    auto task = AsyncTask::Create();
    {
        LogCapture capture;
        EXPECT_FALSE(task->RunAsync(&given));
        EXPECT_TRUE(capture.Lines().empty());
    }
    EXPECT_EQ(task->GetUserData(), nullptr);

    task->SetTask([&](const std::shared_ptr<IAsyncTask>&) { ran = true; });
    ASSERT_TRUE(task->RunAsync(&given));
    task->Wait();
    EXPECT_TRUE(ran);
}

TEST_F(AsyncTaskTest, TheOwnerMayDropTheTaskWhileItRuns)
{
    Event finished;
    ASSERT_TRUE(finished.Create(true, false));
    auto task = AsyncTask::Create(
        HeldOpen(), [&](const std::shared_ptr<IAsyncTask>&) { finished.Set(); }, nullptr);
    const std::weak_ptr<IAsyncTask> watch = task;
    ASSERT_TRUE(task->RunAsync(nullptr));
    task.reset();
    EXPECT_FALSE(watch.expired());

    m_gate.Set();
    ASSERT_EQ(finished.Wait(kGenerousWaitMs), WaitResult::Signalled);
    // The worker lets go of the task right after the callback; the task dies on that thread.
    while (!watch.expired())
        std::this_thread::yield();
}

TEST_F(AsyncTaskTest, TheFactoriesKeepTheirFunctionsAndAGivenUserPointer)
{
    int data = 0;
    EXPECT_EQ(AsyncTask::Create()->GetUserData(), nullptr);
    EXPECT_EQ(AsyncTask::Create(HeldOpen(), &data)->GetUserData(), &data);
    EXPECT_EQ(AsyncTask::Create(HeldOpen(), nullptr)->GetUserData(), nullptr);

    std::atomic<int> calls = 0;
    auto task = AsyncTask::Create([&](const std::shared_ptr<IAsyncTask>&) { ++calls; },
                                  [&](const std::shared_ptr<IAsyncTask>&) { ++calls; }, &data);
    EXPECT_EQ(task->GetUserData(), &data);
    EXPECT_FALSE(task->IsCancelable());
    ASSERT_TRUE(task->RunAsync(&data));
    task->Wait();
    while (calls < 2)
        std::this_thread::yield();
    EXPECT_EQ(calls, 2);
}

TEST_F(AsyncTaskTest, TheWorkersSmallStackHasRoomForLogging)
{
    LogCapture capture;
    auto task = AsyncTask::Create([](const std::shared_ptr<IAsyncTask>&)
                                  { TL_LOG_ERROR(0, "logged from a task: %s %d", "text", 42); },
                                  nullptr);
    ASSERT_TRUE(task->RunAsync(nullptr));
    task->Wait();
    EXPECT_TRUE(capture.Contains("logged from a task: text 42"));
}

} // namespace
} // namespace Talon
