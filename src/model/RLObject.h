#pragma once

// Base of the domain classes: the three flags that tell the save operations what to do with the row.
class tRLObject {
public:
    virtual ~tRLObject() = default;

    bool New = false;     // the object has no database row yet
    bool Changed = false; // the object differs from its row
    bool Deleted = false; // the row is to be removed
};
