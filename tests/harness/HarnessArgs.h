#pragma once
// The harnesses' command lines: "--name value" pairs, each value checked before a run starts, so a
// typo stops with one sentence and exit code 2 instead of a crash or a run nobody asked for.
#include <charconv>
#include <cstdint>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

class HarnessArgs {
public:
    HarnessArgs(std::string program, std::string usage) : program_(std::move(program)), usage_(std::move(usage)) {}

    // A whole number of 0 or more.
    void Count(const std::string& name, long& v) {
        Add(name, "a whole number of 0 or more", [&v](const std::string& s) { return Whole(s, v); });
    }
    void Seed(const std::string& name, uint64_t& v) {
        Add(name, "a whole number of 0 or more", [&v](const std::string& s) { return Whole(s, v); });
    }
    void YesNo(const std::string& name, bool& v) {
        Add(name, "yes or no", [&v](const std::string& s) {
            if (s != "yes" && s != "no") return false;
            v = s == "yes";
            return true;
        });
    }

    // -1 when the run goes on; otherwise the exit code (0 after --help, 2 for a bad command line).
    int Parse(int argc, char** argv) {
        std::set<std::string> seen;
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--help" || a == "-h") {
                std::cout << usage_;
                return 0;
            }
            const Option* o = Find(a);
            if (!o) return Refuse("unknown option '" + a + "'");
            if (!seen.insert(a).second) return Refuse("option " + a + " is given twice");
            if (i + 1 >= argc) return Refuse("option " + a + " needs " + o->wants);
            const std::string v = argv[++i];
            if (!o->take(v)) return Refuse("option " + a + " needs " + o->wants + ", got '" + v + "'");
        }
        return -1;
    }

private:
    struct Option {
        std::string name, wants;
        std::function<bool(const std::string&)> take;
    };
    template <class T>
    static bool Whole(const std::string& s, T& v) {
        T n = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), n);
        if (s.empty() || s[0] == '-' || r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
        v = n;
        return true;
    }
    void Add(const std::string& name, std::string wants, std::function<bool(const std::string&)> take) {
        options_.push_back({name, std::move(wants), std::move(take)});
    }
    const Option* Find(const std::string& name) const {
        for (const Option& o : options_)
            if (o.name == name) return &o;
        return nullptr;
    }
    int Refuse(const std::string& sentence) const {
        std::cerr << program_ << ": " << sentence << " (--help lists the options).\n";
        return 2;
    }

    std::string program_, usage_;
    std::vector<Option> options_;
};
