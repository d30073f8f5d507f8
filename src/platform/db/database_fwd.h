#pragma once

// For headers that only pass a database along by reference.
namespace db {
class Database;
}
