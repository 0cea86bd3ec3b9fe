#pragma once

#include "platform/Source/Utilities/Log.h"

// Precondition helpers that log one error line and return, so that damaged input never
// crashes and the happy path stays flat. Pass nothing as `ret` in a function returning void.

#define TL_FAIL_COND(cond, ret)                                                                              \
    do                                                                                                       \
    {                                                                                                        \
        if (cond) [[unlikely]]                                                                               \
        {                                                                                                    \
            TL_LOG_ERROR(0, "Condition \"%s\" is true.", #cond);                                             \
            return ret;                                                                                      \
        }                                                                                                    \
    } while (0)

#define TL_FAIL_COND_MSG(cond, ret, ...)                                                                     \
    do                                                                                                       \
    {                                                                                                        \
        if (cond) [[unlikely]]                                                                               \
        {                                                                                                    \
            TL_LOG_ERROR(0, __VA_ARGS__);                                                                    \
            return ret;                                                                                      \
        }                                                                                                    \
    } while (0)

#define TL_FAIL_NULL_MSG(pointer, ret, ...) TL_FAIL_COND_MSG((pointer) == nullptr, ret, __VA_ARGS__)

#define TL_WARN_COND_MSG(cond, ret, ...)                                                                     \
    do                                                                                                       \
    {                                                                                                        \
        if (cond) [[unlikely]]                                                                               \
        {                                                                                                    \
            TL_LOG_WARNING(0, __VA_ARGS__);                                                                  \
            return ret;                                                                                      \
        }                                                                                                    \
    } while (0)
