#pragma once
// Parts of an interface template that a component names by child path ("Content/OK"): looked up
// once when the instance wakes, with a logged error naming the template file and the field when
// a required one is missing (the part then stays null and the component does without it).
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/templates/FieldReader.h"

class UIParts {
public:
    // Remembers where the fields came from, for the errors (call from ReadFields).
    void From(const bx::FieldReader& fields) {
        file_ = fields.file();
        where_ = fields.where();
    }
    // The component T on the child at path under root; null (and logged when required) when none.
    template <class T>
    T* Find(bx::GameObject& root, const std::string& path, std::string_view field, std::string_view kind,
            bool required = true) const {
        bx::GameObject* child = FindObject(root, path, field, required);
        T* part = child ? child->template GetComponent<T>() : nullptr;
        if (child && !part && required) Report(root, field, Problem::NoComponent, kind, path);
        return part;
    }
    // The child object at path; null (logged when required) when none.
    bx::GameObject* FindObject(bx::GameObject& root, const std::string& path, std::string_view field,
                               bool required = true) const;

private:
    enum class Problem { NotSet, NoChild, NoComponent };
    void Report(const bx::GameObject& root, std::string_view field, Problem problem, std::string_view kind,
                std::string_view path) const;
    std::string file_;
    std::string where_;
};
