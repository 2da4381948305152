#pragma once
#include "Console/os/OSReport.h"
#include "Library/Util/DelegateSignature.h"
#include "Library/Util/NullType.h"

#include <utility>

// A callback that owns what it calls. Delegate<R, A1, A2, A3> calls something taking the used
// argument places (see DelegateSignature) and returning R; the last template parameter is
// derived and never written by users. Copies hold their own clone of the target, so a copy
// stays callable after the original is gone.
template <typename R, typename A1 = void, typename A2 = NullType, typename A3 = NullType,
          typename Signature = typename DelegateSignature<R, A1, A2, A3>::Type>
class Delegate;

template <typename R, typename A1, typename A2, typename A3, typename... Args>
class Delegate<R, A1, A2, A3, R(Args...)> {
public:
    // What a delegate calls. Call and Clone are the only operations, in this order.
    class BaseDelegate {
    public:
        virtual ~BaseDelegate() = default;
        virtual R Call(Args... args) = 0;
        virtual BaseDelegate* Clone() const = 0;
    };

    // Calls a member function on an object the delegate does not own.
    template <typename T>
    class MemberDelegate : public BaseDelegate {
    public:
        using Function = R (T::*)(Args...);

        MemberDelegate(T* that, Function func) : _that(that), _func(func) {}

        R Call(Args... args) override { return (_that->*_func)(std::forward<Args>(args)...); }
        BaseDelegate* Clone() const override { return new MemberDelegate(_that, _func); }

    private:
        T* _that;
        Function _func;
    };

    Delegate() = default;
    // Takes ownership of the target.
    explicit Delegate(BaseDelegate* target) : delegate(target) {}
    Delegate(const Delegate& other) : delegate(CloneOf(other)) {}
    Delegate(Delegate&& other) noexcept : delegate(other.delegate) { other.delegate = nullptr; }
    virtual ~Delegate() { delete delegate; }

    Delegate& operator=(const Delegate& other) {
        if (this != &other) {
            BaseDelegate* copy = CloneOf(other);
            delete delegate;
            delegate = copy;
        }
        return *this;
    }

    Delegate& operator=(Delegate&& other) noexcept {
        if (this != &other) {
            delete delegate;
            delegate = other.delegate;
            other.delegate = nullptr;
        }
        return *this;
    }

    bool IsSet() const { return delegate != nullptr; }

    // Calling a delegate that has no target is a programming error, not a silent no-op.
    R Call(Args... args) const {
        if (!delegate) {
            OSReportFatal("Delegate called without a target\n");
        }
        return delegate->Call(std::forward<Args>(args)...);
    }

    R operator()(Args... args) const { return Call(std::forward<Args>(args)...); }

private:
    static BaseDelegate* CloneOf(const Delegate& other) {
        return other.delegate ? other.delegate->Clone() : nullptr;
    }

    BaseDelegate* delegate = nullptr;
};
