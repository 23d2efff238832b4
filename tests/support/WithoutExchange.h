#pragma once

/// While it lives, a save's file calls behave as on a drive that can neither exchange two names nor give a
/// file a second one, as exFAT, NFS and many FUSE drives: the exchange fails with EINVAL, a link with EPERM.
class WithoutExchange {
public:
    WithoutExchange();
    WithoutExchange(const WithoutExchange&) = delete;
    ~WithoutExchange();
};
