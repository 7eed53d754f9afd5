#pragma once

#include <QString>
#include <functional>

class Koordination;

// A lock held for the length of one action: taken by sperren(), released when the guard ends (or by
// freigeben()), on every way out including exceptions, and only when it was taken. A refused lock has
// shown its message already and is never released, so a lock of another workstation stays untouched.
class Sperre {
public:
    ~Sperre();
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

    // True when the action may go on (also when called again after success).
    bool sperren();
    // Releases now; database errors reach the caller here, unlike in the destructor.
    void freigeben();
    bool gesperrt() const { return m_gesperrt; }

protected:
    Sperre(std::function<bool()> nehmen, std::function<void()> geben);

private:
    std::function<bool()> m_nehmen;
    std::function<void()> m_geben;
    bool m_gesperrt = false;
};

// The lock on a person: all entries of the link triple.
class TeilnehmerSperre : public Sperre {
public:
    TeilnehmerSperre(Koordination& koordination, int gkTNPK, int allkategorieTNPK, int kataTNPK,
                     const QString& name);
};

// The lock on entering a new participant.
class TeilnehmerErfassungSperre : public Sperre {
public:
    explicit TeilnehmerErfassungSperre(Koordination& koordination);
};

class VereinSperre : public Sperre {
public:
    VereinSperre(Koordination& koordination, int vereinPK, const QString& name);
};

// The lock on entering a new club.
class VereinErfassungSperre : public Sperre {
public:
    explicit VereinErfassungSperre(Koordination& koordination);
};
