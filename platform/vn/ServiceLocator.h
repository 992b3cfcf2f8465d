#pragma once
// The engine services that exist, in registration order. A lookup by a concrete type or by an
// interface gives the first registered service that is one (dynamic_cast), so an interface
// implemented by several services resolves to the earliest of them.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/vn/EngineService.h"
#include "platform/vn/TypeName.h"

namespace orvane {

// Thrown by Get when no registered service is of the asked type.
class MissingServiceError : public std::runtime_error {
public:
    explicit MissingServiceError(const std::string& typeName) : std::runtime_error("Failed to get service " + typeName) {}
};

class ServiceLocator {
public:
    void Add(std::unique_ptr<EngineService> service);
    // Drops every service, the latest first.
    void Clear();

    template <class T>
    T* TryGet() const {
        auto cached = cache_.find(std::type_index(typeid(T)));
        if (cached != cache_.end()) return static_cast<T*>(cached->second);
        for (auto& service : services_) {
            if (auto* match = dynamic_cast<T*>(service.get())) {
                cache_.emplace(std::type_index(typeid(T)), match);
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    T& Get() const {
        if (T* service = TryGet<T>()) return *service;
        throw MissingServiceError(TypeName<T>());
    }

    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> matches;
        for (auto& service : services_) {
            if (auto* match = dynamic_cast<T*>(service.get())) matches.push_back(match);
        }
        return matches;
    }

    const std::vector<std::unique_ptr<EngineService>>& Services() const { return services_; }
    size_t Count() const { return services_.size(); }

private:
    std::vector<std::unique_ptr<EngineService>> services_;
    // A type found once stays where it was: services are only appended or all cleared. Holds the
    // pointer already cast to the asked type.
    mutable std::unordered_map<std::type_index, void*> cache_;
};

}  // namespace orvane
