#pragma once

// The ad network's conversion report.
class Zucks {
public:
    static void setConversionWithCode(const char* code1, const char* code2);
};
