#pragma once
// A transaction guard: everything done while it lives is undone unless
// commit() is called, so one failing statement leaves the file as it was.
// Guards nest (inner ones are savepoints).
#include <memory>

namespace rz::db {

namespace detail { class Connection; }

class Transaction
{
public:
    explicit Transaction(std::shared_ptr<detail::Connection> connection);
    ~Transaction();
    Transaction(Transaction &&other) noexcept;
    Transaction &operator=(Transaction &&) = delete;
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return active_; }

private:
    std::shared_ptr<detail::Connection> conn_;
    int level_ = 0;
    bool active_ = false;
};

} // namespace rz::db
