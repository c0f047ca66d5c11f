#pragma once
// The Java side of the Android host bridge as a recorder, for the tests of what runs
// only on Android: every call is written down ("Method|arg|arg"); strings answer what
// the test set (empty unless set), bool and whole-number calls one answer each.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "server_core/ov_native_wrapper.h"

namespace tavik_test {

using Orvanta::AndroidJavaHost;
using Orvanta::OV_NativeWrapper;

class FakeJavaHost : public AndroidJavaHost {
  public:
    std::vector<std::string> calls;
    std::map<std::string, std::string> strings;
    bool givesPlugin = true;
    bool boolAnswer = true;  // every bool call's answer
    int intAnswer = 2;       // every whole-number call's answer

    static std::string Text(std::string_view method, const Arguments& args) {
        std::string text(method);
        for (const Argument& a : args)
            text += "|" + (std::holds_alternative<bool>(a) ? (std::get<bool>(a) ? "true" : "false")
                                                           : std::get<std::string>(a));
        return text;
    }
    bool BindPlugin() override {
        calls.push_back("bind");
        return givesPlugin;
    }
    void Call(std::string_view m, const Arguments& a) override { calls.push_back(Text(m, a)); }
    std::string CallString(std::string_view m, const Arguments& a) override {
        calls.push_back(Text(m, a));
        return strings[std::string(m)];
    }
    bool CallBool(std::string_view m, const Arguments& a) override {
        calls.push_back(Text(m, a));
        return boolAnswer;
    }
    int CallInt(std::string_view m, const Arguments& a) override {
        calls.push_back(Text(m, a));
        return intAnswer;
    }
    double CallDouble(std::string_view m, const Arguments& a) override {
        calls.push_back(Text(m, a));
        return 42.0;
    }
    std::pair<std::string, std::string> DefaultLocale() override { return {"en", "GB"}; }
    int SdkLevel() override { throw std::runtime_error("no Build$VERSION"); }
    void Share(const std::string&, const std::string&, const std::string&,
               const std::vector<std::string>&, const std::string&, bool,
               const std::string&) override {
        calls.push_back("share");
    }
};

struct WithHost {
    std::shared_ptr<FakeJavaHost> host = std::make_shared<FakeJavaHost>();
    WithHost() { OV_NativeWrapper::SetJavaHost(host); }
    ~WithHost() { OV_NativeWrapper::SetJavaHost(nullptr); }
};

}  // namespace tavik_test
