#pragma once

#include "kiv/game/physics/Contact.h"

#include <array>
#include <cstring>

namespace kiv {

/// A receiver and one of its member functions, which takes a `const Contact&` or nothing. The two
/// together are the listener's identity. A receiver that a `shared_ptr` owns is kept alive for the call,
/// and is not called once it is gone.
class ContactListener {
public:
    template <class Receiver, class Handler>
    ContactListener(Receiver* receiver, Handler handler)
        : _identity(receiver), _receiver(receiver), _lifetime(receiver->weak_from_this()),
          _isShared(!_lifetime.expired()), _invoke(&invoke<Receiver, Handler>) {
        static_assert(std::is_member_function_pointer_v<Handler> && sizeof handler <= sizeof _handler);
        std::memcpy(_handler.data(), &handler, sizeof handler);
    }

    void operator()(const Contact& contact) const {
        if (const auto receiver = _lifetime.lock(); receiver || !_isShared)
            _invoke(*this, contact);
    }

    bool operator==(const ContactListener& other) const {
        return _identity == other._identity && _handler == other._handler &&
               _lifetime.expired() == other._lifetime.expired();
    }

private:
    template <class Receiver, class Handler>
    static void invoke(const ContactListener& listener, const Contact& contact) {
        Handler handler;
        std::memcpy(&handler, listener._handler.data(), sizeof handler);
        auto* receiver = static_cast<Receiver*>(listener._receiver);
        if constexpr (std::is_invocable_v<Handler, Receiver*, const Contact&>)
            (receiver->*handler)(contact);
        else
            (receiver->*handler)();
    }

    const Object* _identity;
    void* _receiver;
    std::weak_ptr<const Object> _lifetime;
    bool _isShared;
    std::array<char, 2 * sizeof(void*)> _handler{};
    void (*_invoke)(const ContactListener&, const Contact&);
};

} // namespace kiv
