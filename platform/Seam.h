// The one shape of every seam of this layer (beep, sound, message box, file dialog, folder
// browser): one installed implementation at a time, or the seam's built-in recorder while none is
// installed (a program installs its real one at start-up), and a scoped recorder that a test
// installs for its own lifetime and that puts back what was there before.
#pragma once

#include <deque>
#include <optional>

template <typename Interface, typename BuiltIn>
class TSeam {
public:
    static Interface &get() { return current_ ? *current_ : builtIn(); }
    // nullptr restores the built-in recorder.
    static void set(Interface *installed) { current_ = installed == &builtIn() ? nullptr : installed; }

private:
    static BuiltIn &builtIn()
    {
        static BuiltIn recorder;
        return recorder;
    }
    static inline Interface *current_ = nullptr;
};

// A recorder of a seam, installed while it lives.
template <typename Seam, typename Recorder>
class TScopedSeam : public Recorder {
public:
    TScopedSeam() : previous_(&Seam::get()) { Seam::set(this); }
    ~TScopedSeam() override { Seam::set(previous_); }
    TScopedSeam(const TScopedSeam &) = delete;
    TScopedSeam &operator=(const TScopedSeam &) = delete;

private:
    decltype(&Seam::get()) previous_;
};

// The next answer of a recorder's script: false (Cancel) when the script is empty or its next
// answer is std::nullopt.
template <typename Answer>
bool NextScriptedAnswer(std::deque<std::optional<Answer>> &script, Answer &chosen)
{
    if (script.empty())
        return false;
    const std::optional<Answer> next = script.front();
    script.pop_front();
    if (!next)
        return false;
    chosen = *next;
    return true;
}
